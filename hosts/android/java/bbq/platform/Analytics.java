package bbq.platform;

/** Hands the analytics session (an object with endSession()) to the library; any thread. */
public final class Analytics {
    private Analytics() {}

    public static native void nativeInit(Object analytics);

    public static native void nativeDestroy();
}
