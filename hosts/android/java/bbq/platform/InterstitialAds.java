package bbq.platform;

/**
 * Hands interstitial ads to the library, and reports its events. The object answers preload(),
 * setAutoShow(boolean), isAutoShow(), setDebugMode(boolean), boolean show() (whether an ad was
 * ready and shows), isPreloaded(); a method it lacks makes that request a no-op. Any thread may
 * call these: events reach the game on its own thread.
 */
public final class InterstitialAds {
    private InterstitialAds() {}

    public static native void nativeInit(Object ads);

    public static native void nativeDestroy();

    public static native void nativeOnInterstitialLoaded();

    public static native void nativeOnInterstitialFailed(String message);

    public static native void nativeOnInterstitialClicked();

    /** The ad covers the screen: the game stops until it is collapsed. */
    public static native void nativeOnInterstitialExpanded();

    public static native void nativeOnInterstitialCollapsed();
}
