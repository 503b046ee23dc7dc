// The kinds of ads the platform side serves, as the values its bridge and the game share.
#pragma once

enum ADS_TYPE {
    ADS_BANNER = 0xAA0,
    ADS_RECT = 0xAA1,
    ADS_INTERSTITIAL = 0xAA2,
    ADS_CROSSPROMO = 0xAA3,
    ADS_REWARDED = 0xAA4,
    ADS_NATIVE = 0xAA5,
};

// Interstitial, cross-promotion and rewarded ads cover the whole screen while they are open.
inline bool isFullScreenAds(ADS_TYPE type)
{
    return type == ADS_INTERSTITIAL || type == ADS_CROSSPROMO || type == ADS_REWARDED;
}
