package bbq.jnitest;

/** What every recording ad object answers, whatever its kind. */
class Ads extends Recorder {
    Ads(String name, Calls calls) { super(name, calls); }

    public void preload() { record("preload"); }

    public void setAutoShow(boolean autoShow) { record("setAutoShow", autoShow); }

    public boolean isAutoShow()
    {
        record("isAutoShow");
        return false;
    }

    public void setDebugMode(boolean debug) { record("setDebugMode", debug); }
}
