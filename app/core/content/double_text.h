#pragma once

#include <QString>

// The shortest decimal text that reads back to the same double, with at least
// one digit after the point: 12.0, 12.5, 0.000001. Below 1e-6 and from 1e21
// in magnitude, exponent form: 1e-7, 1.5e+21.
QString doubleToText(double value);
