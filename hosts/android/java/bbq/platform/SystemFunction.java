package bbq.platform;

/**
 * Hands the platform's system functions to the library: any object with the methods the game
 * calls (showMoreGame(), newsBlast(), sendEmailAndFilePic(String, String, String),
 * getSdCardPath() returning a String, refreshDCIM(String), ...). A method it lacks makes that
 * request a logged no-op. Any thread may call these.
 */
public final class SystemFunction {
    private SystemFunction() {}

    public static native void nativeInit(Object systemFunction);

    public static native void nativeDestroy();
}
