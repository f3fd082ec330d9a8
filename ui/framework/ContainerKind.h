#pragma once

#include <cstddef>

// The integer a design gives to select a control's container class.
namespace ContainerKind
{
inline constexpr int slider = 0;
inline constexpr int doubleSlider = 1;
inline constexpr int knob = 2;
inline constexpr int waveformKnob = 3;
inline constexpr int onOff = 4;
inline constexpr int onOffGroup = 5;
inline constexpr int bitFlagsGroup = 6;
inline constexpr int simpleButton = 7;
inline constexpr int xyPad = 8;
inline constexpr int timeStopPad = 9;
inline constexpr int midiPad = 10;
inline constexpr int filterPad = 11;
inline constexpr int doubleFilter = 12;
inline constexpr int radio = 13;
inline constexpr int peakMeter = 14;
inline constexpr int led = 15;
inline constexpr int dropdownList = 16;
inline constexpr int multiOscilloscope = 17;
inline constexpr int granulizer = 18;
inline constexpr int stepSequencer = 19;
inline constexpr int curveSequencer = 20;
inline constexpr int waveshaper = 21;
inline constexpr int phaser = 22;
inline constexpr int modeSwitching = 23;
inline constexpr int adsr = 24;
inline constexpr int firefly = 25;
inline constexpr int wavetable = 26;
inline constexpr int tableWaveshaper = 27;
inline constexpr int simpleCurve = 28;
inline constexpr int compressor = 29;
inline constexpr int multibandCompressor = 30;
inline constexpr int doubleCompressor = 31;
inline constexpr int sampleView = 32;
inline constexpr int count = 33;

// Whether a description of the kind with this many extra parameters names every extra the
// kind's container must bind (the Y axis of a pad and similar).
bool hasRequiredExtras(int kind, std::size_t extraCount) noexcept;
} // namespace ContainerKind
