// Recipe synthesis: every event renders into its own buffer (with its own filters) and is mixed in;
// the mix is normalised and, for loops, cross-faded so its end runs into its start without a click.
#include "Sound.h"

#include <lame/lame.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace assetgen {
namespace {

// Turns a text recipe into mono samples, and writes samples as MP3. synthesise first reads the
// whole recipe, keeping settings in locals and sounds as Events, and only then renders the events
// in order into one mix of doubles. Noise, crackles and notes are all turned into calls of
// renderTone, which adds to the mix, so overlapping sounds sum. One Rng runs through all the
// renderers, so changing one noisy event also changes the random values the later ones get.
constexpr double kTwoPi = 6.283185307179586;

// A xorshift generator. The state must not be zero, because shifts and xors of zero stay zero and
// each draw would then be the same.
struct Rng {
    uint64_t state;
    double next()  // 0..1
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top 53 bits divided by 2^53 fill a double's precision exactly, so the result can be
        // 0 but never reaches 1.
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
    double signedNext() { return next() * 2.0 - 1.0; }
};

// One sound of the recipe. A freq2 of 0 means no glide. The renderers supply the defaults through
// get, so a key that none of them asks for has no effect and raises no error.
struct Event {
    std::string kind, wave, text;
    double freq = 440, freq2 = 0;
    std::map<std::string, double> attr;
    double get(const std::string& key, double fallback) const
    {
        auto found = attr.find(key);
        return found == attr.end() ? fallback : found->second;
    }
};

double waveSample(const std::string& wave, double phase, Rng& rng)
{
    // Phase counts cycles, so only its fraction matters: 3.25 is a quarter of the way through a
    // cycle.
    double p = phase - std::floor(phase);
    if (wave == "sine") return std::sin(kTwoPi * p);
    // Runs from -1 at p = 0 up to 1 at p = 0.5 and back down.
    if (wave == "triangle") return 1.0 - 4.0 * std::fabs(p - 0.5);
    if (wave == "square") return p < 0.5 ? 0.7 : -0.7;
    if (wave == "saw") return (2.0 * p - 1.0) * 0.7;
    if (wave == "organ")
        return 0.6 * std::sin(kTwoPi * p) + 0.3 * std::sin(2 * kTwoPi * p) + 0.15 * std::sin(3 * kTwoPi * p);
    if (wave == "bell")
        return 0.6 * std::sin(kTwoPi * p) + 0.25 * std::sin(2.76 * kTwoPi * p) + 0.1 * std::sin(5.4 * kTwoPi * p);
    return rng.signedNext();  // "noise"
}

// Envelope: linear attack, exponential decay, linear release at the end.
double envelope(const Event& e, double t, double duration)
{
    double attack = e.get("attack", 0.005), release = e.get("release", 0.02), decay = e.get("decay", 0);
    // An attack of 0 never reaches the division, since t is never below 0.
    double level = t < attack ? t / attack : 1.0;
    // Decay counts only the time after the attack. With decay=3 the level is down to e^-3, about
    // 0.05, one second after the peak.
    if (decay > 0) level *= std::exp(-(t - std::min(t, attack)) * decay);
    // The release multiplies whatever level is left: with a duration of 0.2 and a release of 0.02,
    // t = 0.19 gives half. A release of 0 skips this, because t stays below the duration.
    if (t > duration - release) level *= std::max(0.0, (duration - t) / release);
    return level;
}

// Two filter stages in series, each switched off by a cutoff of 0. lowCut is the cutoff of the
// low-pass and highCut that of the high-pass. The fields carry state from sample to sample, so
// each sound needs its own instance, fed in order.
struct OnePole {
    double lowCut = 0, highCut = 0, low = 0, prevIn = 0, high = 0;
    int rate = 44100;
    double process(double x)
    {
        if (lowCut > 0) {  // low-pass
            // The share of the gap to the input closed per sample: a 1000 Hz cutoff at 44100 gives
            // about 0.13, and a lower cutoff follows more slowly.
            double a = 1.0 - std::exp(-kTwoPi * lowCut / rate);
            low += a * (x - low);
            x = low;
        }
        if (highCut > 0) {  // high-pass
            double a = std::exp(-kTwoPi * highCut / rate);
            // Only changes in the input get through; a constant input fades towards zero.
            high = a * (high + x - prevIn);
            prevIn = x;
            x = high;
        }
        return x;
    }
};

// Adds one sound to the mix. Samples past the end of the mix are dropped, so an event may run
// longer than the recipe. Noise uses the same path, with its pitch calculated but ignored by the
// wave.
void renderTone(const Event& e, int rate, Rng& rng, std::vector<double>& mix)
{
    double at = e.get("at", 0), duration = e.get("dur", 0.2), gain = e.get("gain", 0.5);
    double vibRate = e.get("vibrato", 0), vibDepth = e.get("depth", 0.01);
    double to = e.freq2 > 0 ? e.freq2 : e.freq;
    OnePole filter;
    filter.rate = rate;
    filter.lowCut = e.get("lowpass", 0);
    filter.highCut = e.get("highpass", 0);
    size_t start = static_cast<size_t>(at * rate), count = static_cast<size_t>(duration * rate);
    double phase = 0;
    for (size_t i = 0; i < count && start + i < mix.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The glide is exponential, so equal times cover equal musical intervals: 220 to 880
        // passes 440 halfway. This divides by freq, which parseEvent keeps above 0 for tones.
        double f = e.freq * std::pow(to / e.freq, t / duration);
        if (vibRate > 0) f *= 1.0 + vibDepth * std::sin(kTwoPi * vibRate * t);
        // Adding up the phase step by step keeps the wave continuous while the glide and vibrato
        // change f; computing it as f * t would make it jump.
        phase += f / rate;
        mix[start + i] += filter.process(waveSample(e.wave, phase, rng)) * envelope(e, t, duration) * gain;
    }
}

void renderNoise(const Event& e, int rate, Rng& rng, std::vector<double>& mix)
{
    Event tone = e;
    tone.wave = "noise";
    renderTone(tone, rate, rng, mix);
}

// Random short bursts of filtered noise: the pops of fat in a pan, bubbles, sparkles.
void renderCrackle(const Event& e, int rate, Rng& rng, std::vector<double>& mix)
{
    double at = e.get("at", 0), duration = e.get("dur", 1), perSecond = e.get("rate", 20);
    double gain = e.get("gain", 0.4), length = e.get("length", 0.006);
    double pitch = e.get("pitch", 0);
    // A duration of 1.5 at a rate of 20 gives 30 pops; a fraction of a pop is dropped.
    int count = static_cast<int>(duration * perSecond);
    for (int n = 0; n < count; ++n) {
        Event pop;
        // Each pop inherits the event's attributes, so lowpass and highpass reach it through its
        // own filter; the timing, level and envelope are then replaced.
        pop.attr = e.attr;
        pop.attr["at"] = at + rng.next() * duration;
        // Between 0.5 and 1.5 times the length, so 3 to 9 ms for the default of 0.006.
        pop.attr["dur"] = length * (0.5 + rng.next());
        pop.attr["gain"] = gain * (0.3 + 0.7 * rng.next());
        pop.attr["attack"] = 0.0005;
        // The release is tied to the pop's own length, because the default of 0.02 s would be
        // longer than most pops at the default length.
        pop.attr["release"] = pop.attr["dur"] * 0.6;
        pop.attr["decay"] = 0;
        if (pitch > 0) {
            pop.wave = "sine";
            pop.freq = pitch * (0.7 + 0.6 * rng.next());
            // glide is a frequency ratio: 2 ends the pop an octave higher, 1 holds the pitch.
            pop.freq2 = pop.freq * e.get("glide", 1.0);
        } else {
            pop.wave = "noise";
            pop.freq = 1;
        }
        renderTone(pop, rate, rng, mix);
    }
}

// Takes a letter, an optional accidental and one octave digit. The result is 0 with ok false for a
// name it can't read, so callers must check ok before using it.
double noteFrequency(const std::string& name, bool& ok)
{
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    ok = false;
    if (name.size() < 2) return 0;
    char letter = static_cast<char>(std::toupper(name[0]));
    if (letter < 'A' || letter > 'G') return 0;
    int semi = semis[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semi, ++i;
    else if (name[i] == 'b')
        --semi, ++i;
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    int octave = name[i] - '0';
    ok = true;
    // Semitones count from C, and A4 becomes (4 + 1) * 12 + 9 = 69, the 440 Hz reference. A flat
    // may cross the octave: Cb4 gives 59, the same as B3.
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// "C5/8 E5/8. G4+B4+D5/2 r/4": note or chord, slash, fraction of a whole note, optional dot.
bool renderNotes(const Event& e, int rate, Rng& rng, std::vector<double>& mix, std::string& error)
{
    double at = e.get("at", 0), bpm = e.get("bpm", 120), legato = e.get("legato", 0.9);
    int repeat = static_cast<int>(e.get("repeat", 1));
    // bpm counts quarter notes, so at 120 a whole note lasts 2 s.
    double whole = 4.0 * 60.0 / bpm;
    std::istringstream words(e.text);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    double t = at;
    for (int r = 0; r < repeat; ++r) {
        for (const std::string& token : tokens) {
            size_t slash = token.find('/');
            if (slash == std::string::npos) {
                error = "note '" + token + "' has no length";
                return false;
            }
            std::string lengthText = token.substr(slash + 1);
            bool dotted = !lengthText.empty() && lengthText.back() == '.';
            if (dotted) lengthText.pop_back();
            double division = std::atof(lengthText.c_str());
            if (division <= 0) {
                error = "bad length in '" + token + "'";
                return false;
            }
            // At 120 bpm, "C5/8." lasts 2 / 8 * 1.5 = 0.375 s.
            double length = whole / division * (dotted ? 1.5 : 1.0);
            std::string pitches = token.substr(0, slash);
            if (pitches != "r") {
                std::istringstream chord(pitches);
                for (std::string pitch; std::getline(chord, pitch, '+');) {
                    bool ok = false;
                    // Each pitch of a chord copies the event, so it shares the wave, filters and
                    // gain and starts at the same t. The event's own dur is overwritten here.
                    Event note = e;
                    note.kind = "tone";
                    note.freq = noteFrequency(pitch, ok);
                    note.freq2 = 0;
                    if (!ok) {
                        error = "bad note '" + pitch + "'";
                        return false;
                    }
                    note.attr["at"] = t;
                    // Legato shortens only the sound, while t moves on by the full length: 0.9
                    // leaves a small gap, and above 1 the notes overlap.
                    note.attr["dur"] = length * legato;
                    renderTone(note, rate, rng, mix);
                }
            }
            t += length;
        }
    }
    return true;
}

bool parseEvent(std::istringstream& words, const std::string& kind, Event& e, std::string& error)
{
    e.kind = kind;
    if (kind == "tone" || kind == "notes") {
        words >> e.wave;
        if (kind == "tone") {
            std::string freq;
            words >> freq;
            // "440:880" sets freq to 440 and freq2 to 880. Without a colon, find returns npos and
            // substr takes the whole word.
            size_t colon = freq.find(':');
            e.freq = std::atof(freq.substr(0, colon).c_str());
            if (colon != std::string::npos) e.freq2 = std::atof(freq.substr(colon + 1).c_str());
            if (e.freq <= 0) {
                error = "tone needs a frequency";
                return false;
            }
        }
    }
    for (std::string word; words >> word;) {
        // The quoted text takes the rest of the line, so attributes must come before it; whatever
        // follows the closing quote is dropped.
        if (word[0] == '"') {
            std::string rest;
            std::getline(words, rest);
            e.text = (word + rest);
            e.text.erase(0, 1);
            size_t close = e.text.find('"');
            if (close != std::string::npos) e.text.erase(close);
            break;
        }
        size_t eq = word.find('=');
        if (eq == std::string::npos) {
            error = "expected key=value, got '" + word + "'";
            return false;
        }
        e.attr[word.substr(0, eq)] = std::atof(word.substr(eq + 1).c_str());
    }
    return true;
}

}  // namespace

bool synthesise(const std::string& recipe, Pcm& out, std::string& error)
{
    double length = 1.0, loopFade = 0, gain = 0.9;
    // A fixed starting state makes a recipe without a seed line give the same samples every time.
    Rng rng{0x9E3779B97F4A7C15ull};
    std::vector<Event> events;
    std::istringstream lines(recipe);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind)) continue;
        std::string message;
        if (kind == "length") {
            words >> length;
        } else if (kind == "loop") {
            words >> loopFade;
        } else if (kind == "gain") {
            words >> gain;
        } else if (kind == "seed") {
            uint64_t seed = 1;
            words >> seed;
            // Adding 1 keeps the state nonzero for seed 0. Rendering starts after the last line is
            // read, so the last seed line applies to all events, wherever it stands.
            rng.state = seed * 0x9E3779B97F4A7C15ull + 1;
        } else if (kind == "tone" || kind == "noise" || kind == "crackle" || kind == "notes") {
            Event e;
            if (!parseEvent(words, kind, e, message)) {
                error = "line " + std::to_string(number) + ": " + message;
                return false;
            }
            events.push_back(e);
        } else {
            error = "line " + std::to_string(number) + ": unknown '" + kind + "'";
            return false;
        }
    }
    if (length <= 0 || length > 120) {
        error = "length must be 0..120 s";
        return false;
    }
    // The mix is longer than the result by the loop fade, so that sounds running past the end
    // leave a tail to fade into the start.
    std::vector<double> mix(static_cast<size_t>((length + loopFade) * out.rate) + 1, 0.0);
    for (const Event& e : events) {
        if (e.kind == "tone") renderTone(e, out.rate, rng, mix);
        if (e.kind == "noise") renderNoise(e, out.rate, rng, mix);
        if (e.kind == "crackle") renderCrackle(e, out.rate, rng, mix);
        if (e.kind == "notes" && !renderNotes(e, out.rate, rng, mix, error)) return false;
    }
    size_t count = static_cast<size_t>(length * out.rate);
    if (loopFade > 0) {  // the tail past the end fades into the head, so the loop point is seamless
        size_t fade = std::min(static_cast<size_t>(loopFade * out.rate), count);
        for (size_t i = 0; i < fade && count + i < mix.size(); ++i) {
            // At i = 0 the weight is 0, so the first sample becomes the one that followed the last
            // sample kept, and the loop runs on unbroken. With loop 0.5 at 44100, sample 11025 is
            // half tail and half head.
            double w = static_cast<double>(i) / fade;
            mix[i] = mix[i] * w + mix[count + i] * (1.0 - w);
        }
    }
    mix.resize(count);
    // The small floor avoids dividing by zero when the mix is silent.
    double peak = 1e-9;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    out.samples.resize(count);
    // The loudest sample ends up at gain, so an event's own gain only sets its level relative to
    // the others.
    for (size_t i = 0; i < count; ++i) out.samples[i] = static_cast<float>(mix[i] / peak * gain);
    return true;
}

bool encodeMp3(const Pcm& pcm, int kbps, const std::string& path, std::string& error)
{
    lame_global_flags* lame = lame_init();
    if (!lame) {
        error = "LAME could not start";
        return false;
    }
    lame_set_in_samplerate(lame, pcm.rate);
    lame_set_out_samplerate(lame, pcm.rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    // The tag frame would have to be filled in after encoding, but this stream is written once,
    // from start to end.
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        error = "LAME refused the settings";
        return false;
    }
    std::vector<short> samples(pcm.samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes first because a value beyond 1 wouldn't fit in a short.
        samples[i] = static_cast<short>(std::lround(std::clamp(pcm.samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    // LAME's worst case is 1.25 bytes per sample plus 7200; the extra 8192 leaves room for the
    // flush.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 + 8192);
    int written = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()), mp3.data(),
                                     static_cast<int>(mp3.size()));
    // The encoder holds back its last frames until flushed. After a failed encode, written is
    // negative and can't be used as an offset, so the flush is skipped.
    int flushed =
        written >= 0 ? lame_encode_flush(lame, mp3.data() + written, static_cast<int>(mp3.size()) - written) : -1;
    lame_close(lame);
    if (written < 0 || flushed < 0) {
        error = "LAME failed to encode";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mp3.data()), written + flushed);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace assetgen
