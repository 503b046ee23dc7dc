package bbq.jnitest;

import bbq.platform.GameLibrary;
import java.util.function.BooleanSupplier;

/**
 * The app side of a phone with a 1280 x 720 screen: it draws a frame per vsync (60 a second, on
 * a clock of its own so the game's time does not depend on how fast this machine draws), and
 * turns touches given in the game's world points (y up) into the view's pixels (y down).
 */
final class Phone {
    static final int WIDTH = 1280;
    static final int HEIGHT = 720;
    private static final long VSYNC_NANOS = 16_666_667L;

    /** The game fits its 960 x 640 design area to the screen by the height here. */
    static final float PIXELS_PER_POINT = HEIGHT / 640f;
    static final float VISIBLE_WIDTH = WIDTH / PIXELS_PER_POINT;
    static final float VISIBLE_HEIGHT = 640f;
    /** Where the centred 960 x 640 design rectangle begins, in world points. */
    static final float DESIGN_LEFT = (VISIBLE_WIDTH - 960f) / 2f;

    private long vsyncNanos = System.nanoTime();

    /** One vsync: answers whether the game drew a frame. */
    boolean frame()
    {
        vsyncNanos += VSYNC_NANOS;
        return GameLibrary.nativeDrawFrame(vsyncNanos);
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) frame();
    }

    void seconds(double seconds) { frames((int) Math.ceil(seconds * 60)); }

    /** Frames until `done` holds (checked before each) or `seconds` have passed; answers whether it held. */
    boolean until(BooleanSupplier done, double seconds)
    {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done.getAsBoolean()) return true;
            frame();
        }
        return done.getAsBoolean();
    }

    /** A design x placed as the game places it: in the centred design rectangle. */
    static float centred(float x) { return x + DESIGN_LEFT; }

    /** A design x kept at its distance from the design rectangle's right edge, from the screen's. */
    static float fromRight(float x) { return x + 2 * DESIGN_LEFT; }

    static float pixelX(float x) { return x * PIXELS_PER_POINT; }

    static float pixelY(float y) { return HEIGHT - y * PIXELS_PER_POINT; }

    void touchDown(float x, float y) { GameLibrary.nativeTouchBegan(0, pixelX(x), pixelY(y)); }

    void touchMove(float x, float y) { GameLibrary.nativeTouchMoved(0, pixelX(x), pixelY(y)); }

    void touchUp(float x, float y) { GameLibrary.nativeTouchEnded(0, pixelX(x), pixelY(y)); }

    /** Down, a frame, up, a frame. */
    void tap(float x, float y)
    {
        touchDown(x, y);
        frame();
        touchUp(x, y);
        frame();
    }

    /** Down at the first point, a move to each later one with `framesPerStep` frames after each, up at the last. */
    void drag(float[][] path, int framesPerStep)
    {
        touchDown(path[0][0], path[0][1]);
        frames(framesPerStep);
        for (int i = 1; i < path.length; ++i) {
            touchMove(path[i][0], path[i][1]);
            frames(framesPerStep);
        }
        touchUp(path[path.length - 1][0], path[path.length - 1][1]);
        frame();
    }

    /** Press and release Back; answers whether the game took it. */
    boolean back()
    {
        boolean taken = GameLibrary.nativeKeyEvent(GameLibrary.KEYCODE_BACK, true);
        taken &= GameLibrary.nativeKeyEvent(GameLibrary.KEYCODE_BACK, false);
        return taken;
    }
}
