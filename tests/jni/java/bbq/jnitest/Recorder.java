package bbq.jnitest;

import java.util.HashMap;
import java.util.Map;

/** The base of the recording platform objects: each method records its call, and may throw. */
class Recorder {
    final String name;
    private final Calls calls;
    private final Map<String, RuntimeException> failures = new HashMap<>();

    Recorder(String name, Calls calls)
    {
        this.name = name;
        this.calls = calls;
    }

    /** The next calls of `method` throw `failure` (null: they return again). */
    synchronized void throwOn(String method, RuntimeException failure) {
        if (failure == null) {
            failures.remove(method);
        } else {
            failures.put(method, failure);
        }
    }

    void record(String method, Object... args)
    {
        calls.add(name, method, args);
        RuntimeException failure;
        synchronized (this) {
            failure = failures.get(method);
        }
        if (failure != null) throw failure;
    }
}
