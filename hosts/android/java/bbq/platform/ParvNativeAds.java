package bbq.platform;

/**
 * Hands native ads to the library, and reports its events. The object answers preload(),
 * setAutoShow(boolean), isAutoShow(), setDebugMode(boolean), void show(), setVisible(boolean),
 * remove(), setLayout(int); a method it lacks makes that request a no-op. Any thread may call
 * these: events reach the game on its own thread.
 */
public final class ParvNativeAds {
    private ParvNativeAds() {}

    public static native void nativeInit(Object ads);

    public static native void nativeDestroy();

    public static native void nativeOnNativeAdsLoaded();

    public static native void nativeOnNativeAdsFailed(String message);

    public static native void nativeOnNativeAdsClicked();

    /** The ad covers the screen: the game stops until it is collapsed. */
    public static native void nativeOnNativeAdsExpanded();

    public static native void nativeOnNativeAdsCollapsed();
}
