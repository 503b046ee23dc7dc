package bbq.platform;

/**
 * Hands the banner to the library, and reports its events. The object answers preload(),
 * setAutoShow(boolean), isAutoShow(), setDebugMode(boolean), void show(), setVisible(boolean),
 * remove(), setLayout(int); a method it lacks makes that request a no-op. Any thread may call
 * these: events reach the game on its own thread.
 */
public final class BannerAds {
    private BannerAds() {}

    public static native void nativeInit(Object ads);

    public static native void nativeDestroy();

    public static native void nativeOnBannerLoaded();

    public static native void nativeOnBannerFailed(String message);

    public static native void nativeOnBannerClicked();

    /** The ad covers the screen: the game stops until it is collapsed. */
    public static native void nativeOnBannerExpanded();

    public static native void nativeOnBannerCollapsed();
}
