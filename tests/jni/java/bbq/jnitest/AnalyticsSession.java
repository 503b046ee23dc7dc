package bbq.jnitest;

/** A recording analytics object. */
final class AnalyticsSession extends Recorder {
    AnalyticsSession(Calls calls) { super("Analytics", calls); }

    public void endSession() { record("endSession"); }
}
