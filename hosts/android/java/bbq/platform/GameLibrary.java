package bbq.platform;

import java.util.function.Consumer;

/**
 * The game's native library as the app side drives it. Every call below comes on the thread that
 * draws the frames (a phone's GL thread: the app side hands its touches and the activity's pause
 * and resume over to it), never two at once. Touches are in the view's pixels, origin top-left.
 */
public final class GameLibrary {
    /** Android's code of the Back key. */
    public static final int KEYCODE_BACK = 4;

    private static volatile Consumer<String> logListener;

    private GameLibrary() {}

    /** Loads libbbqgame from the library path. */
    public static void load() { System.loadLibrary("bbqgame"); }

    /** The first call launches the game on a view of that size; later ones follow a new GL context. */
    public static native void nativeSurfaceCreated(int widthPixels, int heightPixels);

    public static native void nativeSurfaceChanged(int widthPixels, int heightPixels);

    /**
     * Delivers what other threads reported, then runs one frame ending at the vsync time given
     * (System.nanoTime's clock). Answers whether a frame ran: none while a full-screen ad is open,
     * the app is in the background, or the game has ended.
     */
    public static native boolean nativeDrawFrame(long frameTimeNanos);

    public static native void nativeTouchBegan(int id, float x, float y);

    public static native void nativeTouchMoved(int id, float x, float y);

    public static native void nativeTouchEnded(int id, float x, float y);

    public static native void nativeTouchCancelled(int id, float x, float y);

    /** Answers whether the game takes the key (Back, while it runs); the platform handles the others. */
    public static native boolean nativeKeyEvent(int keyCode, boolean pressed);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** The player quit: the app side closes its activity. */
    public static native boolean nativeHasEnded();

    /** Where the library's log lines go; null sends them to standard error. */
    public static void setLogListener(Consumer<String> listener) { logListener = listener; }

    // Called by the library, on the thread that logs.
    static void onLogLine(String line)
    {
        Consumer<String> listener = logListener;
        if (listener != null) {
            listener.accept(line);
        } else {
            System.err.println(line);
        }
    }
}
