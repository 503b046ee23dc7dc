package bbq.jnitest;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Every call the library made on the recording platform objects, in order, from any thread. */
final class Calls {
    static final class Call {
        final String object;
        final String method;
        final List<Object> args;

        Call(String object, String method, Object[] args)
        {
            this.object = object;
            this.method = method;
            this.args = Arrays.asList(args);
        }

        boolean is(String object, String method) { return this.object.equals(object) && this.method.equals(method); }

        @Override public String toString() { return object + "." + method + args; }
    }

    private final List<Call> calls = new ArrayList<>();

    synchronized void add(String object, String method, Object... args) { calls.add(new Call(object, method, args)); }

    synchronized List<Call> all() { return new ArrayList<>(calls); }

    synchronized int size() { return calls.size(); }

    /** The calls from index `from` on. */
    synchronized List<Call> since(int from) { return new ArrayList<>(calls.subList(from, calls.size())); }

    synchronized int count(String object, String method) {
        int n = 0;
        for (Call call : calls) {
            if (call.is(object, method)) ++n;
        }
        return n;
    }

    /** The last call of that method, or null. */
    synchronized Call last(String object, String method) {
        for (int i = calls.size() - 1; i >= 0; --i) {
            if (calls.get(i).is(object, method)) return calls.get(i);
        }
        return null;
    }
}
