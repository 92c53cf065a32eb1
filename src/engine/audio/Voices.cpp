#include "engine/audio/Voices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// A zero or negative length still gives one sample; 0.03 s at 48000 Hz gives 1440.
std::size_t sampleCount(double seconds, int rate) {
  return static_cast<std::size_t>(std::max(1.0, std::round(seconds * rate)));
}

// The nearest pitch that makes a whole number of cycles in n samples (at least one).
double fittedHz(double hz, std::size_t n, int rate) {
  // Half a second at 45 Hz holds 22.5 cycles, which rounds to 23 and so gives 46 Hz. Whole cycles
  // make the end meet the beginning when the clip loops.
  const double length = static_cast<double>(n) / rate;
  return std::max(1.0, std::round(hz * length)) / length;
}

// Noise from a fixed seed, so a description always sounds the same.
class Noise {
public:
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

private:
  // Must not be zero: the shifts would keep it zero and next() would return -1 every time.
  std::uint32_t state_ = 0x9e3779b9u;
};

class LowPass {
public:
  // The share of the gap to the input closed at each sample: about 0.0385 for 300 Hz at 48000 Hz.
  LowPass(double hz, int rate) : a_(static_cast<float>(1.0 - std::exp(-kTau * hz / rate))) {}
  float operator()(float x) { return y_ += a_ * (x - y_); }

private:
  float a_;
  float y_ = 0.0f;
};

// A resonant band-pass (constant peak gain), for hisses and the formants of the animals.
class BandPass {
public:
  BandPass(double hz, double q, int rate) {
    const double w = kTau * hz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>(alpha / a0);
    b2_ = static_cast<float>(-alpha / a0);
    a1_ = static_cast<float>(-2.0 * std::cos(w) / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
  }
  float operator()(float x) {
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

private:
  float b0_, b2_, a1_, a2_;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Linear attack and release, in seconds, over a sound of the given length.
float envelope(double t, double length, double attack, double release) {
  // Where attack and release overlap, the lower gain wins. With length 1 and release 0.2, t = 0.9
  // gives 0.5. An attack or release of 0 leaves that end unshaped.
  float g = 1.0f;
  if (attack > 0.0 && t < attack) g = static_cast<float>(t / attack);
  if (release > 0.0 && t > length - release)
    g = std::min(g, static_cast<float>(std::max(0.0, (length - t) / release)));
  return g;
}

// Sum of harmonics 1..count of a phase (radians), with amplitudes 1/k^tilt; odd harmonics only
// for a hollow, square-like tone. sin(kx) comes from the recurrence of the multiple angles, so a
// sample costs one sine and one cosine whatever the count.
class Harmonics {
public:
  Harmonics(int count, double tilt, bool oddOnly) {
    amplitudes_.resize(static_cast<std::size_t>(std::max(count, 1)));
    // With tilt 1 and odd harmonics only, the amplitudes run 1, 0, 1/3, 0, 1/5.
    for (int k = 1; k <= count; ++k)
      amplitudes_[static_cast<std::size_t>(k - 1)] =
          oddOnly && k % 2 == 0 ? 0.0 : 1.0 / std::pow(k, tilt);
  }
  float operator()(double phase) const {
    return (*this)(phase, static_cast<int>(amplitudes_.size()));
  }
  // Only the first `count` harmonics (an animal's voice drops those above half the rate).
  float operator()(double phase, int count) const {
    count = std::clamp(count, 1, static_cast<int>(amplitudes_.size()));
    const double twoCos = 2.0 * std::cos(phase);
    double previous = 0.0, current = std::sin(phase), sum = 0.0;
    for (int k = 1; k <= count; ++k) {
      sum += amplitudes_[static_cast<std::size_t>(k - 1)] * current;
      // sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x). At x = pi/2 twoCos is 0, so current runs 1,
      // 0, -1, as the sines of x, 2x and 3x do.
      const double next = twoCos * current - previous;
      previous = current;
      current = next;
    }
    return static_cast<float>(sum);
  }

private:
  std::vector<double> amplitudes_;
};

// Scales the loudest sample to volume: a peak of 2 and a volume of 0.5 multiply by 0.25. Silence
// is left alone, as it has no peak to divide by.
void normalise(std::vector<float>& samples, float volume) {
  float peak = 0.0f;
  for (float s : samples)
    peak = std::max(peak, std::abs(s));
  if (peak <= 0.0f) return;
  const float g = volume / peak;
  for (float& s : samples)
    s *= g;
}

void sine(std::vector<float>& out, const ToneSpec& t, int rate) {
  const double hz = t.hz, length = static_cast<double>(out.size()) / rate;
  // The fades take 10 ms, or a quarter of a short sound: 0.02 s gets 5 ms at each end, so they do
  // not overlap.
  const double edge = std::min(0.01, length / 4.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double s = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(std::sin(kTau * hz * s)) * envelope(s, length, edge, edge);
  }
}

// Four-stroke firing at the note's pitch, with a half-rate rumble for the uneven cylinders and
// a breath of exhaust noise on each firing. Loops seamlessly.
void engineNote(std::vector<float>& out, const ToneSpec& t, int rate) {
  // The half rate is fitted, not the note, because both must close at the loop. Half a second at
  // 90 Hz has 45 firings but 22.5 half-rate cycles; fitting gives 23, and the note becomes 92 Hz.
  const double half = fittedHz(t.hz / 2.0, out.size(), rate);
  Noise noise;
  LowPass breath(900.0, rate);
  const Harmonics tone(9, 0.8, false);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double p = kTau * half * static_cast<double>(i) / rate;
    // A pulse from 0 to 1, once per cycle of the note; cubing narrows it, so where the cosine is 0
    // it is down to 0.125.
    const double firing = std::pow(0.5 + 0.5 * std::cos(2.0 * p), 3.0);
    double s = 0.35 * std::sin(p) + tone(2.0 * p);
    s *= 0.55 + 0.45 * firing;
    s += 0.6 * breath(noise.next()) * firing;
    out[i] = static_cast<float>(std::tanh(1.4 * s));
  }
}

void horn(std::vector<float>& out, const ToneSpec& t, int rate) {
  // Each note is fitted on its own, so both close at the loop: 400 and 500 Hz make 200 and 250
  // cycles in 0.5 s.
  const double low = fittedHz(t.hz, out.size(), rate);
  const double high = fittedHz(t.hz * 1.25, out.size(), rate);
  const Harmonics square(9, 1.0, true);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double s = static_cast<double>(i) / rate;
    const double v = square(kTau * low * s) + square(kTau * high * s);
    out[i] = static_cast<float>(std::tanh(1.2 * v));
  }
}

void door(std::vector<float>& out, const ToneSpec& t, int rate) {
  const double length = static_cast<double>(out.size()) / rate;
  Noise noise;
  BandPass hiss(3000.0, 0.7, rate);
  LowPass thud(300.0, rate);
  const double thumpAt = 0.75 * length;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double s = static_cast<double>(i) / rate;
    const double decay = std::exp(-s / (0.35 * length));
    double v = hiss(noise.next()) * decay * envelope(s, length, 0.02, 0.05);
    if (s >= thumpAt) {
      // Time restarts at the thump, so its sine begins at zero and its decays at full strength.
      const double u = s - thumpAt;
      v += 0.8 * std::sin(kTau * t.hz * u) * std::exp(-u / 0.04) +
           2.0 * thud(noise.next()) * std::exp(-u / 0.01);
    }
    out[i] = static_cast<float>(v);
  }
}

// A short ringing click at time `at`; used for relays, buttons and rail joints.
double click(double s, double at, double hz, double ring, double snap, Noise& noise) {
  if (s < at) return 0.0;
  const double u = s - at;
  return std::sin(kTau * hz * u) * std::exp(-u / ring) + 0.5 * noise.next() * std::exp(-u / snap);
}

void tick(std::vector<float>& out, const ToneSpec& t, int rate) {
  Noise noise;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double s = static_cast<double>(i) / rate;
    // The relay closes, then its armature bounces back a little later and softer.
    out[i] = static_cast<float>(click(s, 0.0, t.hz, 0.002, 0.001, noise) +
                                0.4 * click(s, 0.012, t.hz * 0.8, 0.002, 0.001, noise));
  }
}

void buttonClick(std::vector<float>& out, const ToneSpec& t, int rate) {
  Noise noise;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double s = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(click(s, 0.0, t.hz, 0.008, 0.0015, noise));
  }
}

void beep(std::vector<float>& out, const ToneSpec& t, int rate) {
  const double length = static_cast<double>(out.size()) / rate;
  const double edge = std::min(0.008, length / 4.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double s = static_cast<double>(i) / rate;
    const double v = std::sin(kTau * t.hz * s) + 0.2 * std::sin(2.0 * kTau * t.hz * s);
    out[i] = static_cast<float>(v) * envelope(s, length, edge, edge);
  }
}

// A train passing: it comes closer and goes (the whole sound swells and fades), sounds its
// three-note horn early on, and its wheels knock on the rail joints in pairs.
void train(std::vector<float>& out, const ToneSpec& t, int rate) {
  const double length = static_cast<double>(out.size()) / rate;
  // Separate generators keep the knocks' draws from shifting the noise the rumble reads.
  Noise noise, clackNoise;
  // Two filters in series cut the highs more steeply; each needs its own state.
  LowPass rumble(150.0, rate), rumble2(150.0, rate);
  const double chord[3] = {t.hz, t.hz * 1.26, t.hz * 1.5};
  // A 6 s train sounds its horn for 2.7 s, a 1 s one for 0.5 s, and one shorter than 0.5 s
  // throughout.
  const double hornEnd = std::min(length, std::max(0.5, 0.45 * length));
  const double joint = 0.45;
  const Harmonics reed(7, 1.2, false);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double s = static_cast<double>(i) / rate;
    double v = 3.0 * rumble2(rumble(noise.next()));
    // Time since the last joint: 1.0 s gives 0.1, so the pair of knocks at 0 and 0.11 repeats
    // every 0.45 s.
    const double sinceJoint = std::fmod(s, joint);
    v += 0.5 * click(sinceJoint, 0.0, 70.0, 0.03, 0.004, clackNoise) +
         0.5 * click(sinceJoint, 0.11, 70.0, 0.03, 0.004, clackNoise);
    if (s < hornEnd) {
      double h = 0.0;
      for (double hz : chord)
        h += reed(kTau * hz * s);
      v += 0.35 * h * envelope(s, hornEnd, 0.15, 0.3);
    }
    out[i] = static_cast<float>(v) * envelope(s, length, 0.25 * length, 0.35 * length);
  }
}

// A voiced animal call: a sawtooth voice whose pitch follows `pitch(s)` through two formants.
template <class Pitch, class Gain>
void call(std::vector<float>& out, int rate, Pitch pitch, Gain gain, double f1, double f2,
          double attack, double release) {
  const double length = static_cast<double>(out.size()) / rate;
  BandPass first(f1, 3.0, rate), second(f2, 4.0, rate);
  const Harmonics saw(30, 1.0, false);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double s = static_cast<double>(i) / rate;
    const double hz = pitch(s);
    // The phase is summed because the pitch moves; using hz * s would apply each new pitch to all
    // the time already passed and bend the wave.
    phase += kTau * hz / rate;
    // Harmonics above half the rate would fold back as false tones. At 48000 Hz a 1600 Hz call
    // keeps 15 of the 30. The pitch must be above zero.
    const int count = std::clamp(static_cast<int>(rate / 2 / hz), 1, 30);
    const float voice = saw(phase, count);
    const float v = first(voice) + 0.6f * second(voice) + 0.05f * voice;
    out[i] = v * static_cast<float>(gain(s)) * envelope(s, length, attack, release);
  }
}

void moo(std::vector<float>& out, const ToneSpec& t, int rate) {
  const double length = static_cast<double>(out.size()) / rate;
  call(
      out, rate,
      [&](double s) {
        // u runs from 0 to 1, so a 120 Hz moo starts at 120, is near 131 halfway and ends near
        // 106.
        const double u = s / length;
        return t.hz * (1.0 + 0.15 * std::sin(std::numbers::pi * u) - 0.12 * u);
      },
      [](double) { return 1.0; }, 500.0, 900.0, 0.15, 0.35);
}

void bleat(std::vector<float>& out, const ToneSpec& t, int rate) {
  // Pitch and loudness waver together 7 times a second: 320 Hz swings between about 307 and 333,
  // the gain between 0.4 and 1.
  call(
      out, rate, [&](double s) { return t.hz * (1.0 + 0.04 * std::sin(kTau * 7.0 * s)); },
      [](double s) { return 0.7 + 0.3 * std::sin(kTau * 7.0 * s); }, 800.0, 1500.0, 0.05, 0.2);
}

} // namespace

Pcm synthesise(const ToneSpec& tone, int rate) {
  Pcm pcm;
  pcm.rate = rate;
  pcm.samples.assign(sampleCount(tone.seconds, rate), 0.0f);
  auto& out = pcm.samples;
  switch (tone.voice) {
  case Voice::Sine:
    sine(out, tone, rate);
    break;
  case Voice::Engine:
    engineNote(out, tone, rate);
    break;
  case Voice::Horn:
    horn(out, tone, rate);
    break;
  case Voice::Door:
    door(out, tone, rate);
    break;
  case Voice::Tick:
    tick(out, tone, rate);
    break;
  case Voice::Click:
    buttonClick(out, tone, rate);
    break;
  case Voice::Beep:
    beep(out, tone, rate);
    break;
  case Voice::Train:
    train(out, tone, rate);
    break;
  case Voice::Moo:
    moo(out, tone, rate);
    break;
  case Voice::Bleat:
    bleat(out, tone, rate);
    break;
  }
  normalise(out, tone.volume);
  return pcm;
}

} // namespace engine
