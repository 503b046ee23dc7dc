package bbq.platform;

/**
 * Hands rewarded ads to the library, and reports its events. The object answers preload(),
 * setAutoShow(boolean), isAutoShow(), setDebugMode(boolean), boolean show() (whether an ad was
 * ready and shows), isPreloaded(); a method it lacks makes that request a no-op. Any thread may
 * call these: events reach the game on its own thread.
 */
public final class RewardedAds {
    private RewardedAds() {}

    public static native void nativeInit(Object ads);

    public static native void nativeDestroy();

    public static native void nativeOnRewardedLoaded();

    public static native void nativeOnRewardedFailed(String message);

    public static native void nativeOnRewardedClicked();

    /** The ad covers the screen: the game stops until it is collapsed. */
    public static native void nativeOnRewardedExpanded();

    public static native void nativeOnRewardedCollapsed();

    public static native void nativeOnRewarded(String item, int amount, boolean completed);
}
