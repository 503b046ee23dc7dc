package bbq.jnitest;

/** A recording banner, rectangle or native ad: the kinds that show without an answer. */
final class ViewAds extends Ads {
    ViewAds(String name, Calls calls) { super(name, calls); }

    public void show() { record("show"); }

    public void setVisible(boolean visible) { record("setVisible", visible); }

    public void remove() { record("remove"); }

    public void setLayout(int layout) { record("setLayout", layout); }
}
