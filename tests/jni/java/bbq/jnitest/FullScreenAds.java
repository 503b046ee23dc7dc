package bbq.jnitest;

/**
 * A recording interstitial, cross-promotion or rewarded ad. Its show answers whether an ad was
 * ready; one that was not also reports the failure at once, through the kind's entry point.
 */
final class FullScreenAds extends Ads {
    private final boolean ready;
    private final Runnable reportNoAd;

    FullScreenAds(String name, Calls calls, boolean ready, Runnable reportNoAd)
    {
        super(name, calls);
        this.ready = ready;
        this.reportNoAd = reportNoAd;
    }

    public boolean show()
    {
        record("show");
        if (!ready) reportNoAd.run();
        return ready;
    }

    public boolean isPreloaded()
    {
        record("isPreloaded");
        return ready;
    }
}
