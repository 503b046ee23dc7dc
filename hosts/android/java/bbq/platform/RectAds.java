package bbq.platform;

/**
 * Hands the rectangle ad to the library, and reports its events. The object answers preload(),
 * setAutoShow(boolean), isAutoShow(), setDebugMode(boolean), void show(), setVisible(boolean),
 * remove(); a method it lacks makes that request a no-op. Any thread may call these: events reach
 * the game on its own thread.
 */
public final class RectAds {
    private RectAds() {}

    public static native void nativeInit(Object ads);

    public static native void nativeDestroy();

    public static native void nativeOnRectLoaded();

    public static native void nativeOnRectFailed(String message);

    public static native void nativeOnRectClicked();

    /** The ad covers the screen: the game stops until it is collapsed. */
    public static native void nativeOnRectExpanded();

    public static native void nativeOnRectCollapsed();
}
