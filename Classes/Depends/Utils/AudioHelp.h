// The game's one sound service over the engine's AudioEngine: background music, one-shot effects
// named by the caller (relative to "sound/"), fixed effects with an operation each, and one general
// loop effect at a time. The music and sound switches live in UserDefault ("isMusicOpen",
// "isSoundOpen", true when absent) and act only through the player's volumes: nothing here checks
// them before playing.
#pragma once

#include <string>

#include "SingleTon.h"

class AudioHelp : public SingleTon<AudioHelp> {
public:
    // Reads the switches and sets the volumes (music 0.5, effects 1, or 0 when switched off). The
    // game uses getInstance(); tests build their own.
    AudioHelp();

    // Each switch is inverted, stored and flushed at once; then both volumes are set again, music
    // at 0.8 (not the 0.5 of start-up) when on.
    void switchMusic();
    void switchSound();
    void switchVolume();
    bool isMusicOpen() const { return musicOpen; }
    bool isSoundOpen() const { return soundOpen; }

    // Loops "sound/" + name. The same name again does nothing, even after stopBackGroundMusic().
    void playBackGroundMusic(const std::string& name);
    void stopBackGroundMusic();
    void pauseBackGroundMusic();
    void resumeBackGroundMusic();

    // "sound/" + name, once.
    void playEffect(const std::string& name);
    // "sound/" + name, looping, in the single loop slot: ignored while a loop is held there.
    void playLoopEffect(const std::string& name);
    // Frees the slot (the only thing that does).
    void stopLoopEffect();
    void pauseLoopEffect();
    void resumeLoopEffect();
    void pauseEffect();
    void resumeEffect();
    void stopAlleffect();

    // Fixed one-shots.
    void playHomeEffect();
    void playNextEffect();
    void playPreviousEffect();
    void playResetEffect();
    void playStartEffect();
    void playSelectedEffect();
    void playDeleteEffect();
    void playAddEffect();
    void playCameraEffect();
    void playMapButtonEffect();
    void playWrongEffect();
    void playRightEffect();
    void playBabyEatEffect();
    void playPourMilkEffect();
    void playPourPowderEffect();
    void playAddEggEffect();
    void playOKEffect();
    void playCutEffect();

    // Fixed effects with an id of their own, each started only while its id is 0; the stop clears
    // the id. Pouring water plays once yet keeps its id, so it cannot restart before its stop.
    void playDrinkEffect();
    void stopDrinkEffect();
    void playFryEffect();
    void stopFryEffect();
    void playPourWaterEffect();
    void stopPourWaterEffect();
    void playSodaMachineEffect();
    void stopSodaMachineEffect();

private:
    std::string _getPath(const std::string& name) const;
    // "sound/" + name once, after logging the effects volume; answers the effect id.
    unsigned int _playEffect(const std::string& name);
    // "sound/" + name looping; answers the id and stores nothing.
    unsigned int _playLoopEffect(const std::string& name);
    void _applyVolumes(float musicVolume);

    unsigned int loopEffectId = 0;
    std::string currentMusic = "nomusic";
    bool musicOpen = true;
    bool soundOpen = true;

    unsigned int drinkEffectId = 0;
    unsigned int fryEffectId = 0;
    unsigned int pourWaterEffectId = 0;
    unsigned int sodaEffectId = 0;
};
