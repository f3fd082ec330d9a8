#pragma once

// Conversions between a parameter's normalised position (0..1) and its value, in place over
// count floats. Positions and values outside their ranges are clamped first.
using RangeConversion = void (*)(float minimum, float maximum, float* buffer, int count);

// Linear in pitch: the middle of 20..20000 Hz is their geometric middle.
void noteScaleToValue(float minimum, float maximum, float* buffer, int count);
void noteScaleToNormalised(float minimum, float maximum, float* buffer, int count);

// value = minimum + (maximum - minimum) * position^3: fine control at the low end.
void cubicToValue(float minimum, float maximum, float* buffer, int count);
void cubicToNormalised(float minimum, float maximum, float* buffer, int count);
