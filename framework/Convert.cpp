#include "framework/Convert.h"

#include <QtGlobal>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace fw {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double TextToNumber(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t mantissaStart = i;
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  std::size_t end = i;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && IsDigit(text[j])) {
      while (j < n && IsDigit(text[j])) ++j;
      end = j;
    }
  }
  (void)start;
  // from_chars is locale-free; it takes no leading '+', so the sign is
  // applied here.
  double value = 0.0;
  const char* first = text.data() + mantissaStart;
  const char* last = text.data() + end;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || ptr != last || !std::isfinite(value)) return 0.0;
  return negative ? -value : value;
}

double TextToNumber(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return TextToNumber(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string NumberToStdText(double value) {
  Q_ASSERT_X(std::isfinite(value), "fw::NumberToText", "a NaN or infinity must never be shown");
  if (!std::isfinite(value)) {
    qWarning("NumberToText: refused to show a NaN or infinity");
    return std::string();
  }
  if (value == 0.0) return "0";  // also -0
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  if (ec != std::errc()) return std::string();
  return std::string(buffer, ptr);
}

QString NumberToText(double value) { return QString::fromStdString(NumberToStdText(value)); }

}  // namespace fw
