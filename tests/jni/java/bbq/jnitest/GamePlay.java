package bbq.jnitest;

import bbq.platform.Analytics;
import bbq.platform.BannerAds;
import bbq.platform.CrosspromoAds;
import bbq.platform.GameLibrary;
import bbq.platform.InterstitialAds;
import bbq.platform.ParvNativeAds;
import bbq.platform.RectAds;
import bbq.platform.RewardedAds;
import bbq.platform.SystemFunction;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.Iterator;
import java.util.List;
import java.util.stream.Stream;
import javax.imageio.IIOException;
import javax.imageio.ImageIO;
import javax.imageio.ImageReader;
import javax.imageio.stream.ImageInputStream;

/**
 * The app side of a phone, played by a JVM: it loads the game's native library, hands over
 * recording objects for every bridge, makes the surface, and drives frames, touches and keys
 * through the library's entry points, from the loading screen to Home, through a whole play (a
 * sausage grilled, decorated, saved to the album and mailed) and on to the end of the app,
 * checking from this side what the library asked the platform for.
 *
 * Exits 0 when every check held; prints "FAIL: ..." and exits 1 otherwise.
 */
public final class GamePlay {
    private final Calls calls = new Calls();
    private final List<String> log = Collections.synchronizedList(new ArrayList<>());
    private final Phone phone = new Phone();
    private final Path storage;
    private final SystemFunctions system;
    private int sceneMark = 0; // the log lines up to here hold the scenes awaited so far

    // Home's buttons, in world points: "more" sits 15 points in from the bottom-left corner.
    private static final float MORE_X = 15 + 190 / 2f;
    private static final float MORE_Y = 15 + 76 / 2f;
    private static final float START_X = Phone.centred(480);
    private static final float START_Y = 200;
    // The bar's Next, kept at its distance from the top-right corner.
    private static final float NEXT_X = Phone.fromRight(900);
    private static final float NEXT_Y = 580;
    private static final float BARBECUE_PACKAGE_X = Phone.centred(640);
    private static final float BARBECUE_PACKAGE_Y = 280;
    private static final float SAUSAGE_X = Phone.centred(770);
    private static final float SAUSAGE_Y = 360;
    // The first plate of the list, which begins at the screen's left edge 100 points up.
    private static final float FIRST_SAUSAGE_X = 250;
    private static final float FIRST_SAUSAGE_Y = 100 + 110;
    private static final float MEAT_X = Phone.centred(480);
    private static final float MEAT_Y = 300;
    // The share screen's save, mail and home buttons.
    private static final float SAVE_X = 58;
    private static final float SAVE_Y = 380;
    private static final float MAIL_X = 58;
    private static final float MAIL_Y = 480;
    private static final float HOME_X = Phone.fromRight(900);
    private static final float HOME_Y = 480;
    // The middle of the buttons of a scene's own 651 x 456 dialog: a single button there, two
    // 170 points wide 110 to either side, two 240 wide 145.
    private static final float SCENE_DIALOG_X = Phone.VISIBLE_WIDTH / 2;
    private static final float SCENE_DIALOG_Y = Phone.VISIBLE_HEIGHT / 2 - 456 / 2f + 456 * 0.3f;
    // The yes button of a question dialog: 110 points left of the screen's centre, 66 below it.
    private static final float YES_X = Phone.VISIBLE_WIDTH / 2 - 110;
    private static final float YES_Y = Phone.VISIBLE_HEIGHT / 2 - 66;

    private GamePlay(Path storage)
    {
        this.storage = storage;
        system = new SystemFunctions(calls, storage.toString());
    }

    public static void main(String[] args) throws Exception
    {
        // A storage folder whose name needs more than ASCII, and more than the basic plane.
        Path storage = Files.createTempDirectory("bbq-storage-\u00e9t\u00e9-\ud83c\udf56-");
        boolean passed = false;
        try {
            new GamePlay(storage).play();
            passed = true;
            System.out.println("PASS: the game played through its native library");
        } catch (AssertionError failure) {
            System.out.println("FAIL: " + failure.getMessage());
        } finally {
            deleteTree(storage);
        }
        if (!passed) System.exit(1);
    }

    private void play() throws Exception
    {
        GameLibrary.setLogListener(line -> {
            log.add(line);
            System.err.println("[game] " + line);
        });
        GameLibrary.load();
        handOverEveryBridge();

        GameLibrary.nativeSurfaceCreated(Phone.WIDTH, Phone.HEIGHT);
        GameLibrary.nativeSurfaceChanged(Phone.WIDTH, Phone.HEIGHT);
        fromTheLoadingScreenToHome();
        aThrowingMethodIsAFailedCall();
        aCancelledTouchPressesNothing();
        textCrossesWhole();
        theResumeAdPausesTheGameUntilItCloses();
        aMissingMethodIsALoggedNoOp();
        aWholePlay();
        theQuitDialogEndsTheSessionAndTheApp();
        takeEveryBridgeBack();
    }

    private void handOverEveryBridge()
    {
        SystemFunction.nativeInit(system);
        Analytics.nativeInit(new AnalyticsSession(calls));
        BannerAds.nativeInit(new ViewAds("BannerAds", calls));
        RectAds.nativeInit(new ViewAds("RectAds", calls));
        ParvNativeAds.nativeInit(new ViewAds("ParvNativeAds", calls));
        // An interstitial is always ready.
        InterstitialAds.nativeInit(new FullScreenAds("InterstitialAds", calls, true, () -> {}));
        // No cross-promotion or rewarded ad is ever ready; each says so at once, as a network does.
        CrosspromoAds.nativeInit(new FullScreenAds(
            "CrosspromoAds", calls, false, () -> CrosspromoAds.nativeOnCrosspromoFailed("no promotion")));
        RewardedAds.nativeInit(
            new FullScreenAds("RewardedAds", calls, false, () -> RewardedAds.nativeOnRewardedFailed("no reward")));
    }

    private void takeEveryBridgeBack()
    {
        SystemFunction.nativeDestroy();
        Analytics.nativeDestroy();
        BannerAds.nativeDestroy();
        RectAds.nativeDestroy();
        ParvNativeAds.nativeDestroy();
        InterstitialAds.nativeDestroy();
        CrosspromoAds.nativeDestroy();
        RewardedAds.nativeDestroy();
        // The queue still runs after the end: the library lets go of the objects here.
        phone.frames(2);
    }

    private void fromTheLoadingScreenToHome()
    {
        awaitScene("LoadingScene", 1);
        awaitScene("HomeScene", 30);
        List<String> start = new ArrayList<>();
        for (Calls.Call call : calls.all()) start.add(call.toString());
        List<String> expected = List.of("BannerAds.preload[]", "BannerAds.setAutoShow[false]", "RectAds.preload[]",
            "RectAds.setAutoShow[false]", "InterstitialAds.preload[]", "CrosspromoAds.preload[]",
            "RewardedAds.preload[]", "ParvNativeAds.preload[]", "SystemFunction.newsBlast[]", "BannerAds.remove[]");
        check(start.equals(expected), "the start asked for " + start + ", not " + expected);
        check(log.contains("system: showNewsBlast asks the platform for its news page"),
            "the news page request was not traced");
        // The home buttons' entrance.
        phone.seconds(3);
        check(calls.count("SystemFunction", "newsBlast") == 1, "the news page was asked for more than once");
    }

    private void aThrowingMethodIsAFailedCall()
    {
        system.throwOn("showMoreGame", new IllegalStateException("the store is closed"));
        phone.tap(MORE_X, MORE_Y);
        check(calls.count("SystemFunction", "showMoreGame") == 1, "More did not ask for the more-games page");
        checkLog("platform: SystemFunction.showMoreGame threw java.lang.IllegalStateException: the store is closed; "
            + "counted as failed");
        system.throwOn("showMoreGame", null);
        phone.seconds(1); // the button's pause after a press
        phone.tap(MORE_X, MORE_Y);
        check(calls.count("SystemFunction", "showMoreGame") == 2, "the game did not go on after the exception");
        phone.seconds(1);
    }

    private void aCancelledTouchPressesNothing()
    {
        int before = calls.size();
        phone.touchDown(MORE_X, MORE_Y);
        phone.frame();
        GameLibrary.nativeTouchCancelled(0, Phone.pixelX(MORE_X), Phone.pixelY(MORE_Y));
        phone.frames(2);
        check(calls.size() == before, "a cancelled touch pressed " + calls.since(before));
    }

    private void textCrossesWhole()
    {
        // A character beyond the basic plane, and a lone surrogate, which arrives as U+FFFD.
        InterstitialAds.nativeOnInterstitialFailed("no ad today \ud83e\udd69 \ud800!");
        phone.frame();
        checkLog("ads: InterstitialAds failed: no ad today \ud83e\udd69 \ufffd!");
        RewardedAds.nativeOnRewarded("coins \u20ac", 5, true);
        phone.frame();
    }

    private void theResumeAdPausesTheGameUntilItCloses() throws InterruptedException
    {
        int before = calls.size();
        GameLibrary.nativeOnPause();
        check(!phone.frame() && !phone.frame(), "frames ran in the background");
        // A phone's GL context goes with its surface; the new surface comes with a new one.
        GameLibrary.nativeSurfaceCreated(Phone.WIDTH, Phone.HEIGHT);
        GameLibrary.nativeSurfaceChanged(Phone.WIDTH, Phone.HEIGHT);
        check(calls.size() == before, "the background asked for " + calls.since(before));

        GameLibrary.nativeOnResume();
        check(phone.until(() -> calls.count("InterstitialAds", "show") == 1, 2),
            "coming back did not show an interstitial");
        check(calls.since(before).toString().equals("[InterstitialAds.show[]]"),
            "coming back asked for " + calls.since(before));
        phone.tap(MORE_X, MORE_Y);
        check(calls.count("SystemFunction", "showMoreGame") == 2, "a touch went through the ad-loading screen");

        // The ad network reports from a thread of its own while this one goes on drawing.
        Thread network = new Thread(InterstitialAds::nativeOnInterstitialExpanded, "ad network");
        network.start();
        int drawn = 0;
        while (phone.frame()) {
            check(++drawn < 600, "the expanded ad did not stop the frames");
        }
        network.join();
        for (int i = 0; i < 120; ++i) check(!phone.frame(), "a frame ran while the ad was open");

        network = new Thread(InterstitialAds::nativeOnInterstitialCollapsed, "ad network");
        network.start();
        network.join();
        check(phone.frame(), "the frames did not come back when the ad closed");
        phone.seconds(0.5);
        phone.tap(MORE_X, MORE_Y);
        check(calls.count("SystemFunction", "showMoreGame") == 3, "the ad-loading screen stayed after the ad closed");
        phone.seconds(1);
    }

    private void aMissingMethodIsALoggedNoOp()
    {
        SystemFunction.nativeInit(new WithoutMoreGames(calls));
        phone.frames(2);
        int before = calls.size();
        phone.tap(MORE_X, MORE_Y);
        checkLog("from jni: SystemFunctionManager::showMoreGame() failed!");
        check(calls.size() == before, "a missing method was called: " + calls.since(before));
        SystemFunction.nativeInit(system);
        phone.seconds(1);
        phone.tap(MORE_X, MORE_Y);
        check(calls.count("SystemFunction", "showMoreGame") == 4, "the game did not go on after the missing method");
        phone.seconds(1);
    }

    private void aWholePlay() throws IOException
    {
        int start = calls.size();
        phone.tap(START_X, START_Y);
        awaitScene("PackageLoadingScene", 3);
        awaitScene("ChoosePackageScene", 5);
        // The grill's intro under the cross-promotion screen, then the packages land.
        phone.seconds(6);
        phone.tap(BARBECUE_PACKAGE_X, BARBECUE_PACKAGE_Y);
        awaitScene("ChooseBarbecueTypeScene", 5);
        phone.seconds(1.5);
        phone.tap(SAUSAGE_X, SAUSAGE_Y);
        // The kind rises to the title, then the list of sausages slides in and shows its start.
        phone.seconds(4);
        phone.tap(FIRST_SAUSAGE_X, FIRST_SAUSAGE_Y);
        grillTheMeat();
        awaitScene("DecorateScene", 5);
        phone.seconds(2);
        phone.tap(NEXT_X, NEXT_Y);
        awaitScene("ShareScene", 10);
        phone.seconds(1.5);
        theAlbumGetsADecodableJpegAndTheGalleryItsPath();
        theMailCarriesExactlyItsThreeTexts();
        phone.seconds(1.1);
        phone.tap(HOME_X, HOME_Y);
        phone.seconds(0.5);
        phone.tap(SCENE_DIALOG_X - 110, SCENE_DIALOG_Y);
        awaitScene("HomeScene", 10);

        List<String> asked = new ArrayList<>();
        for (Calls.Call call : calls.since(start)) {
            // The album file's name is the clock's; the system functions' texts are checked above.
            asked.add(call.object.equals("SystemFunction") ? call.object + "." + call.method : call.toString());
        }
        List<String> expected = List.of(
            // The package choice shows the banner; from the home screen it comes with the
            // cross-promotion screen, which hides the banner while it shows. The package-loading
            // screen gives the banner back as it leaves.
            "BannerAds.show[]", "BannerAds.setVisible[false]", "CrosspromoAds.show[]", "BannerAds.setVisible[true]",
            "BannerAds.setVisible[true]",
            // The barbecue choice, the grill and the decoration each show it.
            "BannerAds.show[]", "BannerAds.show[]", "BannerAds.show[]",
            // Next on the decoration: the cross-promotion screen, then the share screen with its banner.
            "BannerAds.setVisible[false]", "CrosspromoAds.show[]", "BannerAds.setVisible[true]", "BannerAds.show[]",
            "SystemFunction.getSdCardPath", "SystemFunction.refreshDCIM", "SystemFunction.getSdCardPath",
            "SystemFunction.sendEmailAndFilePic",
            // Starting over: the cross-promotion screen, then Home, which takes the banner away.
            "BannerAds.setVisible[false]", "CrosspromoAds.show[]", "BannerAds.setVisible[true]", "BannerAds.remove[]");
        check(asked.equals(expected), "the play asked for " + asked + ", not " + expected);
    }

    private void grillTheMeat()
    {
        awaitScene("RoastMeatScene", 10);
        // The meat takes a tap from half done on (3.5 s of grilling) until it burns (5.8 s), on
        // each side: a tap every half second turns it at the first chance, and the second turn
        // finishes it within 12 s.
        for (int i = 0; i < 24; ++i) {
            phone.tap(MEAT_X, MEAT_Y);
            phone.frames(28);
        }
        phone.tap(NEXT_X, NEXT_Y);
        phone.seconds(0.5);
        phone.tap(SCENE_DIALOG_X - 145, SCENE_DIALOG_Y); // to the decoration
    }

    private void theAlbumGetsADecodableJpegAndTheGalleryItsPath() throws IOException
    {
        int before = calls.size();
        phone.tap(SAVE_X, SAVE_Y);
        Calls.Call scan = calls.last("SystemFunction", "refreshDCIM");
        check(scan != null, "saving asked for no gallery scan: " + calls.since(before));
        Path picture = Path.of((String) scan.args.get(0));
        check(picture.getParent().equals(storage.resolve("BBQ")), picture + " is not in the album folder");
        check(picture.getFileName().toString().matches("-?[0-9]+\\.jpg"), picture + " is not named by its stamp");
        check(system.scannedFileExisted, "the gallery scan came before the picture was written");
        check("JPEG".equals(decodedFormat(picture)), picture + " is no JPEG that decodes");
        phone.seconds(0.5);
        phone.tap(SCENE_DIALOG_X, SCENE_DIALOG_Y); // OK on the saved notice
        phone.seconds(0.5);
    }

    private void theMailCarriesExactlyItsThreeTexts() throws IOException
    {
        phone.tap(MAIL_X, MAIL_Y);
        Calls.Call mail = calls.last("SystemFunction", "sendEmailAndFilePic");
        String screenshot = storage.resolve("shotscreen.png").toString();
        List<Object> expected = List.of("BBQ",
            "Check out the BBQ I just made!  Download the app from the link below and see "
                + "if you can make a better one!",
            screenshot);
        check(mail != null && mail.args.equals(expected), "the mail carried " + (mail == null ? "nothing" : mail.args));
        check("png".equals(decodedFormat(Path.of(screenshot))), "the mailed screenshot is no PNG that decodes");
    }

    private void theQuitDialogEndsTheSessionAndTheApp()
    {
        check(phone.back(), "the game did not take the Back key");
        phone.seconds(1);
        int before = calls.size();
        phone.tap(YES_X, YES_Y);
        check(phone.until(GameLibrary::nativeHasEnded, 2), "yes in the quit dialog did not end the game");
        check(calls.since(before).toString().equals("[Analytics.endSession[]]"),
            "quitting asked for " + calls.since(before));
        check(!phone.frame(), "a frame ran after the end");
        check(!phone.back(), "the ended game took the Back key");
    }

    /** Frames until the scene has finished entering, after the one awaited before. */
    private void awaitScene(String name, double seconds)
    {
        String line = "scene: " + name;
        check(phone.until(() -> indexOfLine(line, sceneMark) >= 0, seconds),
            name + " did not come within " + seconds + " s");
        sceneMark = indexOfLine(line, sceneMark) + 1;
    }

    /** Where the line is in the log from `from` on, or -1; the log grows on other threads too. */
    private int indexOfLine(String line, int from)
    {
        synchronized (log) {
            for (int i = from; i < log.size(); ++i) {
                if (log.get(i).equals(line)) return i;
            }
        }
        return -1;
    }

    /** The format a picture file is in ("JPEG", "png") when it decodes whole; null otherwise. */
    private static String decodedFormat(Path file) throws IOException
    {
        try (ImageInputStream input = ImageIO.createImageInputStream(file.toFile())) {
            Iterator<ImageReader> readers = input == null ? null : ImageIO.getImageReaders(input);
            if (readers == null || !readers.hasNext()) return null;
            ImageReader reader = readers.next();
            // Disposed at once: the JPEG reader's native part would otherwise wait for a collection.
            try {
                reader.setInput(input);
                BufferedImage image = reader.read(0);
                return image.getWidth() > 0 && image.getHeight() > 0 ? reader.getFormatName() : null;
            } finally {
                reader.dispose();
            }
        } catch (IIOException broken) {
            return null;
        }
    }

    private void checkLog(String line) { check(log.contains(line), "the log has no line \"" + line + "\""); }

    private static void check(boolean holds, String failure)
    {
        if (!holds) throw new AssertionError(failure);
    }

    private static void deleteTree(Path root) throws IOException
    {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(path);
        }
    }
}
