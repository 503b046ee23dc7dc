// AudioHelp: every sound of the game goes through here to AudioEngine, always at pitch 1, centre
// pan and gain 1; only the loop flag differs.
#include "AudioHelp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"

using namespace engine;

namespace {

// These keys name the player's saved choices; renaming one would make the stored value unreachable
// and bring back the default of true.
const char* const kMusicKey = "isMusicOpen";
const char* const kSoundKey = "isSoundOpen";

// Takes the complete path, with no "sound/" added, and answers the engine's id for the started
// effect.
unsigned int play(const std::string& path, bool loop)
{
    return AudioEngine::getInstance()->playEffect(path, loop);
}

// Starts `path` into `id` unless `id` already holds an effect.
void playKept(unsigned int& id, const std::string& path, bool loop)
{
    if (id == 0) id = play(path, loop);
}

// Takes the id by reference: setting it to 0 is what lets the next start through.
void stopKept(unsigned int& id)
{
    AudioEngine::getInstance()->stopEffect(id);
    id = 0;
}

}  // namespace

AudioHelp::AudioHelp()
{
    UserDefault* store = UserDefault::getInstance();
    soundOpen = store->getBoolForKey(kSoundKey, true);
    musicOpen = store->getBoolForKey(kMusicKey, true);
    // Must follow both reads, because the volumes are worked out from the two flags.
    _applyVolumes(0.5f);
}

// Sets both volumes whichever switch changed. Switched-off music is only silenced, not stopped, so
// switching it on again makes the running track audible without a new start.
void AudioHelp::_applyVolumes(float musicVolume)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(musicOpen ? musicVolume : 0.0f);
    audio->setEffectsVolume(soundOpen ? 1.0f : 0.0f);
}

void AudioHelp::switchMusic()
{
    musicOpen = !musicOpen;
    UserDefault::getInstance()->setBoolForKey(kMusicKey, musicOpen);
    // Written out at once, so the choice does not depend on a later flush.
    UserDefault::getInstance()->flush();
    _applyVolumes(0.8f);
}

void AudioHelp::switchSound()
{
    soundOpen = !soundOpen;
    UserDefault::getInstance()->setBoolForKey(kSoundKey, soundOpen);
    UserDefault::getInstance()->flush();
    _applyVolumes(0.8f);
}

// Inverts each switch separately rather than bringing them into line: music on with sound off
// becomes music off with sound on.
void AudioHelp::switchVolume()
{
    switchMusic();
    switchSound();
}

void AudioHelp::playBackGroundMusic(const std::string& name)
{
    std::string path = _getPath(name);
    // The initial "nomusic" cannot match, since paths from _getPath begin with "sound/". After a
    // stop, the same track starts again only once another has been played in between.
    if (path == currentMusic) return;
    currentMusic = path;
    AudioEngine* audio = AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->stopBackgroundMusic(false);
    audio->playBackgroundMusic(path, true);
}

void AudioHelp::stopBackGroundMusic()
{
    AudioEngine::getInstance()->stopBackgroundMusic(false);
}
void AudioHelp::pauseBackGroundMusic()
{
    AudioEngine::getInstance()->pauseBackgroundMusic();
}
void AudioHelp::resumeBackGroundMusic()
{
    AudioEngine::getInstance()->resumeBackgroundMusic();
}

std::string AudioHelp::_getPath(const std::string& name) const
{
    return "sound/" + name;
}

unsigned int AudioHelp::_playEffect(const std::string& name)
{
    log("========Volume=====%f=======", AudioEngine::getInstance()->getEffectsVolume());
    return play(_getPath(name), false);
}

unsigned int AudioHelp::_playLoopEffect(const std::string& name)
{
    return play(_getPath(name), true);
}

// The id is dropped, so an effect started here can only be paused or stopped together with all the
// others.
void AudioHelp::playEffect(const std::string& name)
{
    _playEffect(name);
}

void AudioHelp::playLoopEffect(const std::string& name)
{
    // The first loop wins: asking for a second one changes nothing until stopLoopEffect() has run.
    if (loopEffectId == 0) loopEffectId = _playLoopEffect(name);
}

void AudioHelp::stopLoopEffect()
{
    if (loopEffectId != 0) stopKept(loopEffectId);
}

// The id stays held while paused, so playLoopEffect() is still ignored.
void AudioHelp::pauseLoopEffect()
{
    AudioEngine::getInstance()->pauseEffect(loopEffectId);
}
void AudioHelp::resumeLoopEffect()
{
    AudioEngine::getInstance()->resumeEffect(loopEffectId);
}
void AudioHelp::pauseEffect()
{
    AudioEngine::getInstance()->pauseAllEffects();
}
void AudioHelp::resumeEffect()
{
    AudioEngine::getInstance()->resumeAllEffects();
}
// The kept ids are not cleared here. The general loop, drink, fry, pour water and soda machine
// effects each need their own stop call before they can start again.
void AudioHelp::stopAlleffect()
{
    AudioEngine::getInstance()->stopAllEffects();
}

// The effects from here to playCameraEffect() pass complete paths straight to play(), so the
// effects volume is not logged for them.
void AudioHelp::playHomeEffect()
{
    play("sound/basic/select.mp3", false);
}
void AudioHelp::playNextEffect()
{
    play("sound/basic/next.mp3", false);
}
void AudioHelp::playPreviousEffect()
{
    play("sound/basic/previous.mp3", false);
}
void AudioHelp::playResetEffect()
{
    play("sound/basic/reset.mp3", false);
}
void AudioHelp::playStartEffect()
{
    play("sound/basic/start.mp3", false);
}
void AudioHelp::playSelectedEffect()
{
    play("sound/basic/select.mp3", false);
}
void AudioHelp::playDeleteEffect()
{
    play("sound/basic/delete.mp3", false);
}
void AudioHelp::playAddEffect()
{
    play("sound/basic/add.mp3", false);
}
void AudioHelp::playCameraEffect()
{
    play("sound/basic/take_photo.mp3", false);
}
// From here to playCutEffect() the names go through _playEffect(), which adds the folder and logs
// the volume: "button.mp3" becomes "sound/button.mp3".
void AudioHelp::playMapButtonEffect()
{
    _playEffect("button.mp3");
}
void AudioHelp::playWrongEffect()
{
    _playEffect("puzzle_wrong.mp3");
}
void AudioHelp::playRightEffect()
{
    _playEffect("puzzle_right.mp3");
}
void AudioHelp::playBabyEatEffect()
{
    _playEffect("baby_eat.mp3");
}
void AudioHelp::playPourMilkEffect()
{
    _playEffect("water.mp3");
}
void AudioHelp::playPourPowderEffect()
{
    _playEffect("add_powder.mp3");
}
void AudioHelp::playAddEggEffect()
{
    _playEffect("add_egg.mp3");
}
void AudioHelp::playOKEffect()
{
    _playEffect("corndogOK.mp3");
}
void AudioHelp::playCutEffect()
{
    _playEffect("cut.mp3");
}

// Repeated calls while the loop is held do nothing, so the sound does not stack up on itself.
void AudioHelp::playDrinkEffect()
{
    playKept(drinkEffectId, "sound/basic/drink.mp3", true);
}
void AudioHelp::stopDrinkEffect()
{
    stopKept(drinkEffectId);
}

void AudioHelp::playFryEffect()
{
    // The same guard as in playKept(), written out because _playLoopEffect() adds "sound/" itself.
    if (fryEffectId == 0) fryEffectId = _playLoopEffect("fry.mp3");
}
void AudioHelp::stopFryEffect()
{
    stopKept(fryEffectId);
}

void AudioHelp::playPourWaterEffect()
{
    if (pourWaterEffectId == 0) pourWaterEffectId = _playEffect("add_water.mp3");
}
void AudioHelp::stopPourWaterEffect()
{
    stopKept(pourWaterEffectId);
}

// With an id of its own, this loop can sound beside the drink, fry and general loops, and stopping
// one leaves the others running.
void AudioHelp::playSodaMachineEffect()
{
    playKept(sodaEffectId, "sound/soda2.mp3", true);
}
void AudioHelp::stopSodaMachineEffect()
{
    stopKept(sodaEffectId);
}
