/*
 * Evaluates arithmetic text by recursive descent. parse calls expression, which descends through
 * product, unary, power and primary, each advancing a shared position in the text. A step that
 * fails returns nullopt, and the failure climbs back up. A depth counter shared by expression and
 * unary bounds the recursion, and EvaluateExpression turns every failure or out-of-range value
 * into 0.
 */
#include "services/Expression.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace services {
namespace {

constexpr int kMaxDepth = 200;

class Parser final {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    std::optional<double> parse()
    {
        auto v = expression();
        skipBlanks();
        // The whole text must be used: "2 3" parses 2 and stops before "3", so it fails.
        if (!v || m_pos != m_text.size()) return std::nullopt;
        return v;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
    }

    bool take(char c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // sum := product (('+' | '-') product)*
    std::optional<double> expression()
    {
        // Every cycle of recursion passes through expression or unary, so counting depth in these
        // two bounds the stack.
        if (++m_depth > kMaxDepth) return std::nullopt;
        auto v = product();
        while (v) {
            if (take('+')) {
                auto r = product();
                if (!r) return std::nullopt;
                *v += *r;
            } else if (take('-')) {
                auto r = product();
                if (!r) return std::nullopt;
                *v -= *r;
            } else {
                break;
            }
        }
        --m_depth;
        return v;
    }

    // product := unary (('*' | '/') unary)*
    std::optional<double> product()
    {
        auto v = unary();
        while (v) {
            if (take('*')) {
                auto r = unary();
                if (!r) return std::nullopt;
                *v *= *r;
            } else if (take('/')) {
                auto r = unary();
                // A zero divisor fails the whole expression, so "1/0" evaluates to 0.
                if (!r || *r == 0) return std::nullopt;
                *v /= *r;
            } else {
                break;
            }
        }
        return v;
    }

    // unary := '-' unary | '+' unary | power   (so -2^2 is -4)
    std::optional<double> unary()
    {
        if (++m_depth > kMaxDepth) return std::nullopt;
        std::optional<double> v;
        if (take('-')) {
            v = unary();
            if (v) *v = -*v;
        } else if (take('+')) {
            v = unary();
        } else {
            v = power();
        }
        --m_depth;
        return v;
    }

    // power := primary ('^' unary)?
    std::optional<double> power()
    {
        auto base = primary();
        if (!base) return std::nullopt;
        // The exponent is parsed by unary, which leads back to power, so ^ is right-associative:
        // 2^3^2 is 2^9 = 512.
        if (take('^')) {
            auto exponent = unary();
            if (!exponent) return std::nullopt;
            double r = std::pow(*base, *exponent);
            // A NaN or infinite power fails, as for (0-8)^0.5 or 10^400.
            if (!std::isfinite(r)) return std::nullopt;
            return r;
        }
        return base;
    }

    std::optional<double> primary()
    {
        if (take('(')) {
            auto v = expression();
            if (!v || !take(')')) return std::nullopt;
            return v;
        }
        skipBlanks();
        size_t start = m_pos;
        size_t digits = 0;
        while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos, ++digits;
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos, ++digits;
        }
        // Digits are counted on both sides of the point, so ".5" and "5." are numbers but a lone
        // "." is not.
        if (digits == 0) return std::nullopt;
        std::string number(m_text.substr(start, m_pos - start));
        // Only the digits and point scanned above reach strtod, so no sign or exponent is read
        // here.
        return std::strtod(number.c_str(), nullptr);
    }

    std::string_view m_text;
    size_t m_pos = 0;
    int m_depth = 0;
};

}  // namespace

float EvaluateExpression(std::string_view text)
{
    auto v = Parser(text).parse();
    if (!v || !std::isfinite(*v)) return 0;
    // A finite double beyond the largest single, such as 10^39, gives 0 instead of an infinite
    // float.
    if (std::fabs(*v) > 3.4028234663852886e38) return 0;  // beyond single precision
    return static_cast<float>(*v);
}

}  // namespace services
