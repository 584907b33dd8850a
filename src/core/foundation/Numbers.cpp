/*
 * Parses and formats numbers through a decimal digit string instead of binary arithmetic.
 * toDecimal prints a double with a fixed count of significant digits (15 for doubles, 7 for
 * singles) into a Decimal. roundDecimal rounds that digit string to a number of places, and
 * parseSection and formatDecimal apply one section of a ";"-separated pattern. plainText writes
 * the settings form. LeadingNumber, RoundEven, ToSingle and ToInt16 work on plain doubles.
 */
#include "foundation/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace foundation {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as sign, digit string and decimal exponent: value = 0.d1d2d3... * 10^exp.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int exponent = 0;    // position of the decimal point from the left of digits
};

// Example: 123.45 with 15 digits prints "1.23450000000000e+02". The trailing zeros go, which
// leaves digits "12345" and exponent 3, that is 0.12345 × 10^3. Zero and non-finite values give
// the empty Decimal.
Decimal toDecimal(double v, int significant)
{
    Decimal d;
    if (v == 0 || !std::isfinite(v)) return d;
    d.negative = v < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    // buf: d.dddde±xx
    std::string s(buf);
    auto e = s.find('e');
    int exp10 = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (isDigit(s[i])) digits += s[i];
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    d.digits = digits;
    d.exponent = exp10 + 1;
    return d;
}

// Rounds the decimal to `decimals` places after the point, halves away from zero.
// Returns the integer part digits and fraction digits.
void roundDecimal(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart, bool halfEven = false)
{
    // Build a full digit string with the point at position `point`.
    std::string all;
    int point;
    if (d.digits.empty()) {
        all = "0";
        point = 1;
    } else if (d.exponent <= 0) {
        // A number below 0.1 gets leading zeros: 0.05 (digits "5", exponent -1) becomes "005" with
        // the point after the first digit.
        all = std::string(static_cast<size_t>(-d.exponent) + 1, '0') + d.digits;
        point = 1;
    } else {
        all = d.digits;
        if (static_cast<int>(all.size()) < d.exponent) all.append(static_cast<size_t>(d.exponent) - all.size(), '0');
        point = d.exponent;
    }
    int keep = point + decimals;
    if (static_cast<int>(all.size()) < keep) all.append(static_cast<size_t>(keep) - all.size(), '0');
    bool roundUp = false;
    if (static_cast<int>(all.size()) > keep) {
        char next = all[static_cast<size_t>(keep)];
        bool restZero = all.find_first_not_of('0', static_cast<size_t>(keep) + 1) == std::string::npos;
        // A 5 followed by nonzero digits always rounds up. A lone 5 rounds up unless halfEven asks
        // for the even neighbour. Example: "12345" with point 3 and one decimal keeps "1234",
        // finds a lone 5 and gives 123.5.
        if (next > '5' || (next == '5' && !restZero)) roundUp = true;
        else if (next == '5') roundUp = !halfEven || (keep > 0 && (all[static_cast<size_t>(keep) - 1] - '0') % 2 == 1);
    }
    all.resize(static_cast<size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0) {
            if (all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++all[static_cast<size_t>(i)];
                break;
            }
        }
        // Every digit carried over, as in 9.96 to one place ("99" becomes "00"), so a leading 1 is
        // added and the point moves right, giving 10.0.
        if (i < 0) {
            all.insert(all.begin(), '1');
            ++point;
        }
    }
    intPart = all.substr(0, static_cast<size_t>(point));
    fracPart = all.substr(static_cast<size_t>(point));
    size_t nz = intPart.find_first_not_of('0');
    // The integer part loses its leading zeros and is empty for a value below 1; callers pad it.
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
}

struct Section {
    std::string prefix, suffix;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool thousands = false;
    bool hasDigits = false;
};

// Example: in "#0.00", the one '0' before the point gives minInt 1, and the two '0's after it give
// minFrac and maxFrac 2; "0.0#" gives minFrac 1 and maxFrac 2. Text before the first digit sign
// and after the last is kept as prefix and suffix.
Section parseSection(std::string_view p)
{
    Section s;
    size_t first = p.find_first_of("0#.");
    size_t last = p.find_last_of("0#.,");
    if (first == std::string_view::npos) {
        s.prefix = std::string(p);
        return s;
    }
    s.hasDigits = true;
    s.prefix = std::string(p.substr(0, first));
    s.suffix = std::string(p.substr(last + 1));
    std::string_view body = p.substr(first, last - first + 1);
    size_t dot = body.find('.');
    std::string_view ip = body.substr(0, dot);
    for (char c : ip) {
        if (c == '0') ++s.minInt;
        if (c == ',') s.thousands = true;
    }
    if (dot != std::string_view::npos) {
        for (char c : body.substr(dot + 1)) {
            if (c == '0') {
                ++s.maxFrac;
                s.minFrac = s.maxFrac;
            } else if (c == '#') {
                ++s.maxFrac;
            }
        }
    }
    return s;
}

std::string formatDecimal(const Decimal& d, const Section& s, bool withSign)
{
    if (!s.hasDigits) return s.prefix;
    std::string ip, fp;
    roundDecimal(d, s.maxFrac, ip, fp);
    while (static_cast<int>(fp.size()) > s.minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();
    while (static_cast<int>(ip.size()) < s.minInt) ip.insert(ip.begin(), '0');
    if (s.thousands && ip.size() > 3) {
        std::string g;
        int n = 0;
        for (auto it = ip.rbegin(); it != ip.rend(); ++it) {
            if (n > 0 && n % 3 == 0) g.insert(g.begin(), ',');
            g.insert(g.begin(), *it);
            ++n;
        }
        ip = g;
    }
    std::string out = s.prefix;
    // The sign goes only on a value still nonzero after rounding, so -0.04 with "0.0" gives "0.0",
    // not "-0.0".
    bool zero = ip.find_first_not_of("0,") == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
    if (withSign && d.negative && !zero) out += '-';
    out += ip;
    if (!fp.empty()) out += "." + fp;
    out += s.suffix;
    return out;
}

std::string format(const Decimal& d, std::string_view pattern)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i <= pattern.size(); ++i) {
        if (i == pattern.size() || pattern[i] == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    // The zero section applies only to a value that is exactly zero before rounding, and the
    // negative section writes no sign of its own.
    if (d.digits.empty() && sections.size() >= 3) return formatDecimal(d, parseSection(sections[2]), false);
    if (d.negative && sections.size() >= 2) return formatDecimal(d, parseSection(sections[1]), false);
    return formatDecimal(d, parseSection(sections[0]), true);
}

std::string plainText(double v, int significant)
{
    if (v == 0) return "0";
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Inf" : "Inf");
    Decimal d = toDecimal(v, significant);
    std::string out = d.negative ? "-" : "";
    // Exponent form is used when there are more integer digits than significant ones, or when the
    // value starts more than four zeros after the point. So 1e20 gives "1E+20" and 1.5e-6 gives
    // "1.5E-06", while 0.00001 stays plain.
    if (d.exponent > significant || d.exponent < -4) {
        // Exponent form as the settings have always held very large or small numbers.
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        int e = d.exponent - 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        return out + buf;
    }
    std::string ip, fp;
    roundDecimal(d, significant, ip, fp);
    while (!fp.empty() && fp.back() == '0') fp.pop_back();
    out += ip.empty() ? "0" : ip;
    if (!fp.empty()) out += "." + fp;
    return out;
}

}  // namespace

double LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Without a digit the text counts as 0: "abc", "-" and "." all give 0.
    if (digits == 0) return 0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
            ++expDigits;
        }
        // An 'e' without exponent digits is left out, so "1e" reads as 1. A result beyond double
        // range, such as "1e400", gives 0 below.
        if (expDigits > 0) end = j;
    }
    std::string number(text.substr(start, end - start));
    double v = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(v)) return 0;
    return v;
}

double RoundEven(double v)
{
    double r = std::round(v);
    // An exact half goes to the even integer: 2.5 gives 2*round(1.25) = 2, 3.5 gives 4, and -2.5
    // gives -2.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}

double RoundEvenTo(double v, int decimals)
{
    if (decimals <= 0) return RoundEven(v);
    // Work on the decimal text so that 2.675 (binary 2.67499...) counts as a half.
    Decimal d = toDecimal(v, 15);
    std::string ip, fp;
    roundDecimal(d, decimals, ip, fp, true);
    std::string text = (ip.empty() ? "0" : ip) + "." + fp;
    double r = std::strtod(text.c_str(), nullptr);
    return d.negative ? -r : r;
}

float ToSingle(double v)
{
    // Values outside the float range, and NaN or infinities, become 0 rather than an infinity.
    if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) return 0;
    return static_cast<float>(v);
}

std::int16_t ToInt16(double v)
{
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<std::int16_t>::min();
    constexpr double hi = std::numeric_limits<std::int16_t>::max();
    // NaN gives 0. Other values round half to even and saturate at -32768 and 32767.
    return static_cast<std::int16_t>(std::clamp(RoundEven(v), lo, hi));
}

std::string FormatNumber(double v, std::string_view pattern) { return format(toDecimal(v, 15), pattern); }

// Seven significant digits make a single print as typed: 0.1f, stored as 0.100000001..., formats
// as 0.1.
std::string FormatSingle(float v, std::string_view pattern) { return format(toDecimal(v, 7), pattern); }

std::string NumberText(double v) { return plainText(v, 15); }

std::string SingleText(float v) { return plainText(v, 7); }

}  // namespace foundation
