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
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * The app side of a phone, played by a JVM: it loads the game's native library, hands over
 * recording objects for every bridge, makes the surface, and drives frames, touches and keys
 * through the library's entry points, from the loading screen to Home and on to the end of the
 * app, checking from this side what the library asked the platform for.
 *
 * Exits 0 when every check held; prints "FAIL: ..." and exits 1 otherwise.
 */
public final class GamePlay {
    private final Calls calls = new Calls();
    private final List<String> log = Collections.synchronizedList(new ArrayList<>());
    private final Phone phone = new Phone();
    private final Path storage;
    private final SystemFunctions system;
    private final FullScreenAds interstitial;
    private int sceneMark = 0; // the log lines up to here hold the scenes awaited so far

    // Home's buttons, in world points: "more" sits 15 points in from the bottom-left corner.
    private static final float MORE_X = 15 + 190 / 2f;
    private static final float MORE_Y = 15 + 76 / 2f;
    // The yes button of a question dialog: 110 points left of the screen's centre, 66 below it.
    private static final float YES_X = Phone.VISIBLE_WIDTH / 2 - 110;
    private static final float YES_Y = Phone.VISIBLE_HEIGHT / 2 - 66;

    private GamePlay(Path storage)
    {
        this.storage = storage;
        system = new SystemFunctions(calls, storage.toString());
        interstitial = new FullScreenAds("InterstitialAds", calls, true, () -> {});
    }

    public static void main(String[] args) throws Exception
    {
        // A storage folder whose name needs more than ASCII, and more than the basic plane.
        Path storage = Files.createTempDirectory("bbq-storage-\u00e9t\u00e9-\ud83c\udf56-");
        try {
            new GamePlay(storage).play();
            System.out.println("PASS: the game played through its native library");
        } catch (AssertionError failure) {
            System.out.println("FAIL: " + failure.getMessage());
            System.exit(1);
        } finally {
            deleteTree(storage);
        }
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
        InterstitialAds.nativeInit(interstitial);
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
        check(log.contains("showNewsBlast"), "the news page request was not traced");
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
