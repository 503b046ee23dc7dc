package bbq.jnitest;

/** A system-function object of a platform side that has no more-games page. */
final class WithoutMoreGames extends Recorder {
    WithoutMoreGames(Calls calls) { super("SystemFunction", calls); }

    public void newsBlast() { record("newsBlast"); }
}
