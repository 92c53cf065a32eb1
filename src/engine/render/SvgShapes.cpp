/*
 * Flattens the elements of an SVG tree into coloured polygons in pixels. svgShapes works out how
 * the viewBox fits the picture, then a Builder collects the gradients of the whole tree and
 * afterwards walks it again to draw, handing the matrix and the style down by value. Geometry
 * stays in the element's own units until it is filled or stroked; the matrix is used earlier only
 * to decide how finely curves are cut. Bad input throws Failure at any depth, which svgShapes
 * turns into an error text and no drawing.
 */
#include "engine/render/SvgShapes.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string_view>

namespace engine {

namespace {

// Shared by all the elements of a drawing; Builder::count keeps the sum.
constexpr std::size_t kMaxPoints = 1'000'000; // flattened points in one drawing
constexpr float kPi = std::numbers::pi_v<float>;

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  // The defaults are the identity, so an Affine{} changes nothing.
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  glm::vec2 apply(glm::vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This after `then`'s input: (this * then)(p) = this(then(p)).
  Affine operator*(const Affine& t) const {
    // Order matters: translate(10, 0) * scale(2) takes x = 3 to 6 and then to 16, whereas the
    // other way round gives 26.
    return {a * t.a + c * t.b, b * t.a + d * t.b,     a * t.c + c * t.d,
            b * t.c + d * t.d, a * t.e + c * t.f + e, b * t.e + d * t.f + f};
  }
  // How many pixels one unit becomes, on average.
  float scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

// Thrown by the parsers, which do not know their element. Builder::element adds the line and the
// tag on the way up, and svgShapes catches it.
struct Failure {
  std::string why;
  bool located = false; // the line of the element is in `why`
};

// Numbers as SVG writes them: "10-5" is two, ".5.5" is two, "1e-3" one.
class NumberList {
public:
  // Keeps a view and no copy, so the text must outlive the list.
  explicit NumberList(std::string_view text) : text_(text) {}
  void skipSeparators() {
    while (at_ < text_.size() &&
           (std::isspace(static_cast<unsigned char>(text_[at_])) || text_[at_] == ','))
      ++at_;
  }
  bool atEnd() {
    skipSeparators();
    return at_ >= text_.size();
  }
  // The end of the text reads as '\0', which is neither a letter nor a digit, so callers can test
  // the result without checking for the end.
  char peek() {
    skipSeparators();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  // Call it after peek(), which has moved past the separators; otherwise a separator is what gets
  // skipped.
  void advance() { ++at_; }
  bool startsNumber() {
    const char ch = peek();
    return std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '+' || ch == '.';
  }
  // Takes the longest run that still reads as one number and stops at a second dot or a sign,
  // without needing a separator: "10-5" gives 10, and the next call gives -5.
  float number() {
    skipSeparators();
    std::size_t end = at_;
    if (end < text_.size() && (text_[end] == '-' || text_[end] == '+')) ++end;
    bool dot = false, digits = false;
    while (end < text_.size()) {
      const char ch = text_[end];
      if (std::isdigit(static_cast<unsigned char>(ch))) {
        digits = true;
      } else if (ch == '.' && !dot) {
        dot = true;
      } else {
        break;
      }
      ++end;
    }
    // An 'e' belongs to the number only if digits follow it. In "2em" the number ends after the 2
    // and the letters stay for the caller to refuse.
    if (digits && end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
      std::size_t exp = end + 1;
      if (exp < text_.size() && (text_[exp] == '-' || text_[exp] == '+')) ++exp;
      if (exp < text_.size() && std::isdigit(static_cast<unsigned char>(text_[exp]))) {
        end = exp;
        while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end])))
          ++end;
      }
    }
    // Also what happens at the end of the text, so a missing value, such as an odd count of
    // coordinates, fails here.
    if (!digits) throw Failure{"a number was expected in \"" + std::string(text_) + "\""};
    // strtof needs a terminated string, which a view does not promise.
    std::string token(text_.substr(at_, end - at_));
    if (token.front() == '+') token.erase(0, 1);
    at_ = end;
    const float v = std::strtof(token.c_str(), nullptr);
    // A value such as 1e99 overflows a float to infinity and is refused, so coordinates enter the
    // sums below as finite numbers.
    if (!std::isfinite(v)) throw Failure{"a number out of range: " + token};
    return v;
  }
  // An arc's flag: a single 0 or 1, with or without a separator after it.
  bool flag() {
    // One character at a time, because writers run flags together: in "0110" the two flags are 0
    // and 1, and the number after them is 10.
    const char ch = peek();
    if (ch != '0' && ch != '1') throw Failure{"an arc flag (0 or 1) was expected"};
    advance();
    return ch == '1';
  }

private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
    s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    s.remove_suffix(1);
  return s;
}

// A length: a number with an optional "px" (other units are not read).
float length(std::string_view text, const char* what) {
  // "12px" gives 12. "12em" fails, because its letters are left over after the number.
  text = trim(text);
  if (text.ends_with("px")) text.remove_suffix(2);
  NumberList n(text);
  const float v = n.number();
  if (!n.atEnd()) throw Failure{std::string("a number was expected for ") + what};
  return v;
}

// Functions are multiplied in the order written, so the last one acts on the point first:
// "translate(10,0) scale(2)" takes x = 3 to 16.
Affine parseTransform(std::string_view text) {
  Affine m;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() &&
           (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ','))
      ++at;
    if (at >= text.size()) break;
    // Both brackets are looked for from the same place, so a stray ')' before the '(' is noticed
    // and refused.
    const std::size_t open = text.find('(', at), close = text.find(')', at);
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
      throw Failure{"a transform was expected: \"" + std::string(text) + "\""};
    const std::string_view name = trim(text.substr(at, open - at));
    NumberList args(text.substr(open + 1, close - open - 1));
    std::vector<float> v;
    while (!args.atEnd())
      v.push_back(args.number());
    auto need = [&](std::size_t least, std::size_t most) {
      if (v.size() < least || v.size() > most)
        throw Failure{"a transform " + std::string(name) + "() with the wrong number of values"};
    };
    Affine t;
    if (name == "translate") {
      need(1, 2);
      // A single value moves along x only, while a single scale value below applies to both axes.
      t.e = v[0];
      t.f = v.size() > 1 ? v[1] : 0.0f;
    } else if (name == "scale") {
      need(1, 2);
      t.a = v[0];
      t.d = v.size() > 1 ? v[1] : v[0];
    } else if (name == "rotate") {
      // One or three values are allowed but not two, which a range cannot say; need(1, 1) is
      // called here only to throw.
      if (v.size() != 1 && v.size() != 3) need(1, 1);
      const float r = v[0] * kPi / 180.0f;
      Affine turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
      // Turns about a point by moving it to the origin, turning and moving back: rotate(90, 10, 0)
      // takes (11, 0) to (1, 0), then (0, 1), then (10, 1).
      if (v.size() == 3)
        t = Affine{1, 0, 0, 1, v[1], v[2]} * turn * Affine{1, 0, 0, 1, -v[1], -v[2]};
      else
        t = turn;
    } else if (name == "skewX") {
      need(1, 1);
      t.c = std::tan(v[0] * kPi / 180.0f);
    } else if (name == "skewY") {
      need(1, 1);
      t.b = std::tan(v[0] * kPi / 180.0f);
    } else if (name == "matrix") {
      need(6, 6);
      t = Affine{v[0], v[1], v[2], v[3], v[4], v[5]};
    } else {
      throw Failure{"an unknown transform \"" + std::string(name) + "\""};
    }
    m = m * t;
    at = close + 1;
  }
  return m;
}

std::optional<glm::vec4> namedColour(std::string_view name) {
  // The keys are views of string literals, which live as long as the program. Names must match in
  // case, and currentColor is plain black because no current colour is tracked.
  static const std::map<std::string_view, glm::vec4> kNames = {{"black", {0, 0, 0, 1}},
                                                               {"white", {1, 1, 1, 1}},
                                                               {"red", {1, 0, 0, 1}},
                                                               {"green", {0, 0.5f, 0, 1}},
                                                               {"lime", {0, 1, 0, 1}},
                                                               {"blue", {0, 0, 1, 1}},
                                                               {"yellow", {1, 1, 0, 1}},
                                                               {"orange", {1, 0.647f, 0, 1}},
                                                               {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                               {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                               {"silver", {0.75f, 0.75f, 0.75f, 1}},
                                                               {"transparent", {0, 0, 0, 0}},
                                                               {"currentColor", {0, 0, 0, 1}}};
  auto it = kNames.find(name);
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

glm::vec4 parseColour(std::string_view text) {
  text = trim(text);
  if (text.starts_with('#')) {
    const std::string_view hex = text.substr(1);
    // The length is checked as well as the digits, as from_chars would accept other lengths.
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (ec != std::errc() || end != hex.data() + hex.size() || (hex.size() != 3 && hex.size() != 6))
      throw Failure{"a colour #rgb or #rrggbb was expected: \"" + std::string(text) + "\""};
    // One digit over 15 equals the doubled digit over 255: 8 / 15 and 0x88 / 255 are both 0.533,
    // so #f80 and #ff8800 agree.
    if (hex.size() == 3)
      return {((value >> 8) & 15) / 15.0f, ((value >> 4) & 15) / 15.0f, (value & 15) / 15.0f, 1};
    return {((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f,
            1};
  }
  if (text.starts_with("rgb(") && text.ends_with(')')) {
    // Drops the four characters of "rgb(" and the closing bracket. Percentages are refused, since
    // '%' is no part of a number.
    NumberList n(text.substr(4, text.size() - 5));
    glm::vec4 c(1.0f);
    for (int i = 0; i < 3; ++i)
      c[i] = std::clamp(n.number() / 255.0f, 0.0f, 1.0f);
    if (!n.atEnd()) throw Failure{"rgb() takes three values"};
    return c;
  }
  if (auto named = namedColour(text)) return *named;
  throw Failure{"an unknown colour \"" + std::string(text) + "\""};
}

struct Paint {
  enum class Kind { None, Colour, Gradient } kind = Kind::None;
  glm::vec4 colour{0, 0, 0, 1};
  std::string gradient; // its id
};

Paint parsePaint(std::string_view text) {
  text = trim(text);
  Paint p;
  if (text == "none") return p;
  // Only the id is kept here. Whether such a gradient exists is found out in paintFor, when a
  // shape uses it.
  if (text.starts_with("url(#") && text.ends_with(')')) {
    p.kind = Paint::Kind::Gradient;
    p.gradient = std::string(text.substr(5, text.size() - 6));
    return p;
  }
  p.kind = Paint::Kind::Colour;
  p.colour = parseColour(text);
  return p;
}

// The defaults are those of an element with nothing set: filled black, without a stroke. A child
// starts from a copy of its parent's style.
struct Style {
  Paint fill{Paint::Kind::Colour, {0, 0, 0, 1}, {}};
  Paint stroke;
  float strokeWidth = 1.0f;
  float opacity = 1.0f, fillOpacity = 1.0f, strokeOpacity = 1.0f;
  SvgFillRule rule = SvgFillRule::NonZero;
  enum class Cap { Butt, Round, Square } cap = Cap::Butt;
};

float unit(std::string_view text, const char* what) {
  return std::clamp(length(text, what), 0.0f, 1.0f);
}

// Keys it does not know are passed over, which lets forEachProperty offer every attribute, such as
// id or d, without sorting them first.
void applyProperty(Style& s, std::string_view key, std::string_view value) {
  value = trim(value);
  if (key == "fill") {
    s.fill = parsePaint(value);
  } else if (key == "stroke") {
    s.stroke = parsePaint(value);
  } else if (key == "stroke-width") {
    s.strokeWidth = std::max(length(value, "stroke-width"), 0.0f);
  } else if (key == "opacity") {
    // Multiplied, where the other properties replace: a shape of opacity 0.5 in a group of 0.5 is
    // drawn at 0.25.
    s.opacity *= unit(value, "opacity");
  } else if (key == "fill-opacity") {
    s.fillOpacity = unit(value, "fill-opacity");
  } else if (key == "stroke-opacity") {
    s.strokeOpacity = unit(value, "stroke-opacity");
  } else if (key == "fill-rule") {
    s.rule = value == "evenodd" ? SvgFillRule::EvenOdd : SvgFillRule::NonZero;
  } else if (key == "stroke-linecap") {
    s.cap = value == "round"    ? Style::Cap::Round
            : value == "square" ? Style::Cap::Square
                                : Style::Cap::Butt;
  }
}

// Each presentation property of an element, its attributes first and then the declarations of
// its style="" (which win, coming later).
template <class Take> void forEachProperty(const XmlElement& e, Take take) {
  for (const auto& [key, value] : e.attributes)
    take(std::string_view(key), std::string_view(value));
  if (const std::string* style = e.attribute("style")) {
    std::string_view rest = *style;
    while (!rest.empty()) {
      // The last declaration may lack its semicolon: substr then takes the rest and the loop ends
      // below. A piece without a colon is passed over.
      const std::size_t semi = rest.find(';');
      const std::string_view decl = rest.substr(0, semi);
      const std::size_t colon = decl.find(':');
      if (colon != std::string_view::npos)
        take(trim(decl.substr(0, colon)), decl.substr(colon + 1));
      if (semi == std::string_view::npos) break;
      rest.remove_prefix(semi + 1);
    }
  }
}

// `s` is a copy, so changes made for this element do not reach its siblings.
Style styleOf(const XmlElement& e, Style s) {
  forEachProperty(
      e, [&s](std::string_view key, std::string_view value) { applyProperty(s, key, value); });
  return s;
}

// By default the line runs left to right across the bounds of the shape, as shares from 0 to 1.
// With userSpace the ends are coordinates in the shape's own units.
struct Gradient {
  glm::vec2 from{0, 0}, to{1, 0};
  bool userSpace = false;
  std::vector<SvgPaint::Stop> stops;
};

// A subpath, flattened, in the element's own units.
struct Subpath {
  std::vector<glm::vec2> points;
  bool closed = false;
};

// Call gatherGradients on the root before any element(), as drawing looks gradients up by id. The
// drawing passed in is held by reference and must outlive the builder.
class Builder {
public:
  Builder(SvgDrawing& out) : out_(out) {}

  // Goes through the whole tree, including <defs>, which drawing leaves out, so a shape may use a
  // gradient written after it.
  void gatherGradients(const XmlElement& e) {
    if (e.name == "linearGradient") {
      const std::string* id = e.attribute("id");
      // Without an id nothing could refer to it.
      if (!id) return;
      Gradient g;
      auto coord = [&](const char* key, float& into) {
        const std::string* v = e.attribute(key);
        if (!v) return;
        std::string_view t = trim(*v);
        const bool percent = t.ends_with('%');
        if (percent) t.remove_suffix(1);
        // "50%" becomes 0.5, and a plain number is kept as it is.
        into = length(t, key) / (percent ? 100.0f : 1.0f);
      };
      coord("x1", g.from.x);
      coord("y1", g.from.y);
      coord("x2", g.to.x);
      coord("y2", g.to.y);
      const std::string* units = e.attribute("gradientUnits");
      g.userSpace = units && *units == "userSpaceOnUse";
      for (const XmlElement& stop : e.children) {
        if (stop.name != "stop") continue;
        SvgPaint::Stop s;
        if (const std::string* o = stop.attribute("offset")) {
          std::string_view t = trim(*o);
          const bool percent = t.ends_with('%');
          if (percent) t.remove_suffix(1);
          s.offset = std::clamp(length(t, "offset") / (percent ? 100.0f : 1.0f), 0.0f, 1.0f);
        }
        // stop-color and stop-opacity, as attributes or in style="".
        Style st;
        st.fill = Paint{Paint::Kind::Colour, {0, 0, 0, 1}, {}};
        auto take = [&](std::string_view key, std::string_view value) {
          // Each of the two properties leaves the other's part of the colour alone, so they may
          // come in either order.
          if (key == "stop-color") s.colour = glm::vec4(glm::vec3(parseColour(value)), s.colour.a);
          if (key == "stop-opacity") s.colour.a = unit(value, "stop-opacity");
        };
        forEachProperty(stop, take);
        // Offsets never go back.
        if (!g.stops.empty()) s.offset = std::max(s.offset, g.stops.back().offset);
        g.stops.push_back(s);
      }
      // A gradient without stops gets one transparent stop, so it paints nothing and still counts
      // as found.
      if (g.stops.empty()) g.stops.push_back({0.0f, glm::vec4(0.0f)});
      // When two gradients share an id, the later one replaces the earlier.
      gradients_[*id] = std::move(g);
      return;
    }
    for (const XmlElement& c : e.children)
      gatherGradients(c);
  }

  void element(const XmlElement& e, const Affine& parent, const Style& inherited) {
    try {
      drawElement(e, parent, inherited);
    } catch (Failure& f) {
      // Groups call back into element(), so a failure passes through here once per level.
      // `located` keeps the innermost element's line; f is a reference, so the plain throw sends
      // the changed text on.
      if (!f.located) f.why = "line " + std::to_string(e.line) + ": <" + e.name + ">: " + f.why;
      f.located = true;
      throw;
    }
  }

private:
  void drawElement(const XmlElement& e, const Affine& parent, const Style& inherited) {
    static constexpr std::string_view kSilent[] = {"title", "desc", "metadata", "defs",
                                                   "linearGradient"};
    if (std::find(std::begin(kSilent), std::end(kSilent), e.name) != std::end(kSilent)) return;
    // The element's own transform acts first and its parents' after it.
    const Affine m = [&] {
      const std::string* t = e.attribute("transform");
      return t ? parent * parseTransform(*t) : parent;
    }();
    const Style style = styleOf(e, inherited);
    if (e.name == "g") {
      // Through element() and not drawElement(), so that an error names the child and its line.
      for (const XmlElement& c : e.children)
        element(c, m, style);
      return;
    }
    std::vector<Subpath> subpaths;
    if (e.name == "path") {
      if (const std::string* d = e.attribute("d")) subpaths = pathData(*d, m);
    } else if (e.name == "rect") {
      rect(e, m, subpaths);
    } else if (e.name == "circle" || e.name == "ellipse") {
      const float cx = number(e, "cx"), cy = number(e, "cy");
      const float rx = e.name == "circle" ? number(e, "r") : number(e, "rx");
      const float ry = e.name == "circle" ? rx : number(e, "ry");
      // A missing radius reads as 0, so the shape is left out without an error.
      if (rx > 0 && ry > 0) subpaths.push_back(ellipse({cx, cy}, {rx, ry}, m));
    } else if (e.name == "line") {
      // Two points enclose no area, so a fill shows nothing and only a stroke is seen.
      subpaths.push_back(
          {{{number(e, "x1"), number(e, "y1")}, {number(e, "x2"), number(e, "y2")}}, false});
    } else if (e.name == "polyline" || e.name == "polygon") {
      Subpath s;
      s.closed = e.name == "polygon";
      if (const std::string* pts = e.attribute("points")) {
        NumberList n(*pts);
        while (!n.atEnd()) {
          // x is read in a statement of its own, before y.
          const float x = n.number();
          s.points.push_back({x, n.number()});
        }
      }
      subpaths.push_back(std::move(s));
    } else {
      // An element outside the subset is no failure: its name is noted once, however often it
      // occurs, and the rest is still drawn. Its children are not visited.
      if (std::find(out_.skipped.begin(), out_.skipped.end(), e.name) == out_.skipped.end())
        out_.skipped.push_back(e.name);
      return;
    }
    draw(subpaths, m, style);
  }

  static float number(const XmlElement& e, const char* key) {
    const std::string* v = e.attribute(key);
    return v ? length(*v, key) : 0.0f;
  }

  // Segments a curve of this length (in its units, drawn `m`-scaled) needs to stay within a
  // tenth of a pixel or so.
  static int segments(float units, const Affine& m) {
    // The count grows with the square root of the length on screen: 100 pixels take 16 segments
    // and 400 take 32. The lower bound on the scale keeps a collapsing matrix from giving a zero
    // length, and the clamp limits what a huge one can ask for.
    const float pixels = units * std::max(m.scale(), 1e-3f);
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(pixels) * 1.6f)), 2, 256);
  }

  void count(std::size_t n) {
    // The curves call this before they add their points, so a drawing over the limit stops before
    // that memory is taken.
    points_ += n;
    if (points_ > kMaxPoints) throw Failure{"too many points to draw"};
  }

  Subpath ellipse(glm::vec2 centre, glm::vec2 radii, const Affine& m) {
    // Cut by the larger radius. A circle of 10 pixels has 62.8 around it, giving 13 segments,
    // doubled to 26.
    const int n = std::clamp(segments(2.0f * kPi * std::max(radii.x, radii.y), m) * 2, 12, 512);
    Subpath s;
    s.closed = true;
    count(static_cast<std::size_t>(n));
    // The point at the full turn is not added; `closed` joins the last one to the first.
    for (int i = 0; i < n; ++i) {
      const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
      s.points.push_back(centre + radii * glm::vec2(std::cos(t), std::sin(t)));
    }
    return s;
  }

  void rect(const XmlElement& e, const Affine& m, std::vector<Subpath>& out) {
    const float x = number(e, "x"), y = number(e, "y");
    const float w = number(e, "width"), h = number(e, "height");
    if (w <= 0 || h <= 0) return;
    const std::string* rxText = e.attribute("rx");
    const std::string* ryText = e.attribute("ry");
    float rx = rxText ? number(e, "rx") : 0.0f, ry = ryText ? number(e, "ry") : 0.0f;
    // A radius given for one axis serves for both. This comes before the clamps, so each axis is
    // then limited by its own side: rx = 8 on a rectangle 10 wide and 40 high gives rx 5 and ry 8.
    if (!rxText) rx = ry;
    if (!ryText) ry = rx;
    rx = std::clamp(rx, 0.0f, w / 2);
    ry = std::clamp(ry, 0.0f, h / 2);
    Subpath s;
    s.closed = true;
    if (rx <= 0 || ry <= 0) {
      s.points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
      out.push_back(std::move(s));
      return;
    }
    const int n = std::clamp(segments(kPi * std::max(rx, ry) / 2, m), 3, 128);
    count(static_cast<std::size_t>(4 * (n + 1)));
    // Clockwise on the screen from the top right, in step with the angles below.
    const glm::vec2 centres[4] = {
        {x + w - rx, y + ry}, {x + w - rx, y + h - ry}, {x + rx, y + h - ry}, {x + rx, y + ry}};
    for (int corner = 0; corner < 4; ++corner)
      for (int i = 0; i <= n; ++i) {
        // Corner 0 runs from -90 to 0 degrees, from straight up to the right as y grows downwards,
        // and each later corner starts a quarter turn on. Both ends of a corner are added, and the
        // straight sides arise between one corner's last point and the next one's first.
        const float t = (static_cast<float>(corner) - 1.0f + static_cast<float>(i) / n) * kPi / 2;
        s.points.push_back(centres[corner] + glm::vec2(rx * std::cos(t), ry * std::sin(t)));
      }
    out.push_back(std::move(s));
  }

  // Appends a cubic from `p0`'s end to `p3`.
  void cubic(Subpath& s, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, const Affine& m) {
    // The path through the control points is never shorter than the curve, so the segment count
    // errs on the fine side.
    const float hull = glm::distance(p0, p1) + glm::distance(p1, p2) + glm::distance(p2, p3);
    const int n = segments(hull, m);
    count(static_cast<std::size_t>(n));
    // Starts at 1 because p0 is already the subpath's last point.
    for (int i = 1; i <= n; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
      s.points.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
    }
  }

  // An elliptical arc from `from` to `to` (SVG's endpoint form, turned into its centre).
  void arc(Subpath& s, glm::vec2 from, glm::vec2 radii, float degrees, bool large, bool sweep,
           glm::vec2 to, const Affine& m) {
    // Equal ends do not determine an ellipse, so nothing is drawn; a zero radius below makes a
    // straight line.
    if (from == to) return;
    radii = glm::abs(radii);
    if (radii.x <= 0 || radii.y <= 0) {
      s.points.push_back(to);
      count(1);
      return;
    }
    const float phi = degrees * kPi / 180.0f, cp = std::cos(phi), sp = std::sin(phi);
    // Half the chord, turned into the frame where the ellipse's axes lie along x and y. The centre
    // is found there and turned back afterwards.
    const glm::vec2 half = (from - to) * 0.5f;
    const glm::vec2 p{cp * half.x + sp * half.y, -sp * half.x + cp * half.y};
    // Radii too small to reach are scaled up until they just do.
    const float grow = (p.x * p.x) / (radii.x * radii.x) + (p.y * p.y) / (radii.y * radii.y);
    // Example: radii of 1 between points 4 apart give p.x = 2 in size and grow = 4, so the radii
    // double to 2 and the ellipse just reaches both ends.
    if (grow > 1) radii *= std::sqrt(grow);
    const float rx2 = radii.x * radii.x, ry2 = radii.y * radii.y;
    const float num = rx2 * ry2 - rx2 * p.y * p.y - ry2 * p.x * p.x;
    const float den = rx2 * p.y * p.y + ry2 * p.x * p.x;
    // After growing, num should be 0 but may round to slightly below it, which the square root
    // could not take.
    float k = den > 0 ? std::sqrt(std::max(num / den, 0.0f)) : 0.0f;
    // Two ellipses of these radii pass through both ends; the sign picks the centre that fits the
    // two flags.
    if (large == sweep) k = -k;
    const glm::vec2 cPrime{k * radii.x * p.y / radii.y, -k * radii.y * p.x / radii.x};
    const glm::vec2 centre =
        glm::vec2(cp * cPrime.x - sp * cPrime.y, sp * cPrime.x + cp * cPrime.y) +
        (from + to) * 0.5f;
    auto angle = [](glm::vec2 u, glm::vec2 v) {
      return std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
    };
    // Both ends seen from the centre on a unit circle, which makes the angles between them plain.
    const glm::vec2 u{(p.x - cPrime.x) / radii.x, (p.y - cPrime.y) / radii.y};
    const glm::vec2 v{(-p.x - cPrime.x) / radii.x, (-p.y - cPrime.y) / radii.y};
    const float start = angle({1, 0}, u);
    // atan2 gives the shorter way round, from -180 to 180 degrees. The sweep flag then fixes the
    // direction: -90 with sweep set becomes 270.
    float delta = angle(u, v);
    if (!sweep && delta > 0) delta -= 2 * kPi;
    if (sweep && delta < 0) delta += 2 * kPi;
    const int n = std::clamp(segments(std::abs(delta) * std::max(radii.x, radii.y), m) * 2, 2, 512);
    count(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
      const float t = start + delta * static_cast<float>(i) / static_cast<float>(n);
      const glm::vec2 q{radii.x * std::cos(t), radii.y * std::sin(t)};
      // The last point is `to` itself, so rounding cannot part the arc from the pen, which moves
      // to the same point.
      s.points.push_back(i == n ? to
                                : centre + glm::vec2(cp * q.x - sp * q.y, sp * q.x + cp * q.y));
    }
  }

  // Points are returned in the element's units; `m` only sets how finely curves are cut. Each turn
  // of the loop reads one set of values, so a command letter followed by several sets is repeated.
  std::vector<Subpath> pathData(std::string_view d, const Affine& m) {
    std::vector<Subpath> out;
    NumberList n(d);
    glm::vec2 pen{0}, start{0}, lastControl{0};
    char command = 0, previous = 0;
    auto current = [&]() -> Subpath& {
      // A path that draws before any moveto starts at the pen, which is at the origin at first.
      if (out.empty()) out.push_back({{pen}, false});
      return out.back();
    };
    while (!n.atEnd()) {
      const char ch = n.peek();
      if (std::isalpha(static_cast<unsigned char>(ch))) {
        command = ch;
        n.advance();
      } else if (command == 0) {
        throw Failure{"path data must start with a command"};
      } else if (command == 'M') {
        command = 'L'; // coordinates after a moveto are linetos
      } else if (command == 'm') {
        command = 'l';
      } else if (command == 'Z' || command == 'z') {
        // A closepath reads no values, so repeating it here would never move past the number.
        throw Failure{"numbers after a closepath"};
      }
      const bool relative = std::islower(static_cast<unsigned char>(command));
      // Fixed before the command's points are read, so all the points of one relative curve count
      // from where the pen stood at its start.
      const glm::vec2 base = relative ? pen : glm::vec2(0.0f);
      auto point = [&] {
        const float x = n.number();
        return base + glm::vec2(x, n.number());
      };
      const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
      // A smooth curve mirrors the last control point only after a curve of its own kind: with the
      // pen at (10, 0) and a control at (8, 3), the new one is (12, -3). After other commands it
      // is the pen itself.
      const bool smoothCubic = previous == 'C' || previous == 'S';
      const bool smoothQuad = previous == 'Q' || previous == 'T';
      switch (upper) {
      case 'M':
        pen = start = point();
        out.push_back({{pen}, false});
        count(1);
        break;
      case 'L':
        pen = point();
        current().points.push_back(pen);
        count(1);
        break;
      case 'H':
        pen.x = (relative ? pen.x : 0.0f) + n.number();
        current().points.push_back(pen);
        count(1);
        break;
      case 'V':
        pen.y = (relative ? pen.y : 0.0f) + n.number();
        current().points.push_back(pen);
        count(1);
        break;
      case 'C':
      case 'S': {
        const glm::vec2 c1 =
            upper == 'C' ? point() : (smoothCubic ? 2.0f * pen - lastControl : pen);
        const glm::vec2 c2 = point(), end = point();
        cubic(current(), pen, c1, c2, end, m);
        lastControl = c2;
        pen = end;
        break;
      }
      case 'Q':
      case 'T': {
        const glm::vec2 c = upper == 'Q' ? point() : (smoothQuad ? 2.0f * pen - lastControl : pen);
        const glm::vec2 end = point();
        // A quadratic is the cubic whose controls lie two thirds of the way from each end to its
        // own: 0, 3, 6 becomes 0, 2, 4, 6.
        cubic(current(), pen, pen + (c - pen) * (2.0f / 3.0f), end + (c - end) * (2.0f / 3.0f), end,
              m);
        // The quadratic's own control point is kept, and not one of the cubic's, as a following T
        // mirrors that one.
        lastControl = c;
        pen = end;
        break;
      }
      case 'A': {
        const float rx = n.number(), ry = n.number(), rotation = n.number();
        const bool large = n.flag(), sweep = n.flag();
        const glm::vec2 end = point();
        arc(current(), pen, {rx, ry}, rotation, large, sweep, end, m);
        pen = end;
        break;
      }
      case 'Z':
        // The subpath opened here may stay a lone point, for instance when a moveto follows; the
        // filter at the end removes it.
        if (!out.empty()) out.back().closed = true;
        pen = start;
        // What follows a closepath starts at its start.
        out.push_back({{pen}, false});
        break;
      default:
        throw Failure{std::string("an unknown path command '") + command + "'"};
      }
      previous = upper;
    }
    std::erase_if(out, [](const Subpath& s) { return s.points.size() < 2; });
    return out;
  }

  SvgPaint paintFor(const Paint& p, float alpha, const std::vector<Subpath>& subpaths,
                    const Affine& m) {
    SvgPaint out;
    if (p.kind == Paint::Kind::Colour) {
      out.stops = {{0.0f, glm::vec4(glm::vec3(p.colour), p.colour.a * alpha)}};
      return out;
    }
    auto it = gradients_.find(p.gradient);
    if (it == gradients_.end()) throw Failure{"no gradient \"" + p.gradient + "\""};
    const Gradient& g = it->second;
    // The bounds are taken in the element's units before the matrix, and from the outline without
    // the stroke's width.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const Subpath& s : subpaths)
      for (glm::vec2 q : s.points) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
      }
    // For a shape from x = 10 to 30, the default ends 0 and 1 land at 10 and 30.
    auto place = [&](glm::vec2 q) { return g.userSpace ? q : lo + q * (hi - lo); };
    out.from = m.apply(place(g.from));
    out.to = m.apply(place(g.to));
    out.stops = g.stops;
    for (auto& stop : out.stops)
      stop.colour.a *= alpha;
    return out;
  }

  // The outline of a stroke: a quad along each segment, a disc at each join, the caps.
  std::vector<SvgPolygon> strokeOutline(const std::vector<Subpath>& subpaths, const Style& s,
                                        const Affine& m) {
    std::vector<SvgPolygon> out;
    // Everything is built in the element's units and then put through `m`, so the matrix scales
    // and skews the stroke's width along with the shape.
    const float r = s.strokeWidth / 2;
    auto disc = [&](glm::vec2 c) {
      Subpath e = ellipse(c, {r, r}, m);
      SvgPolygon poly;
      for (glm::vec2 q : e.points)
        poly.push_back(m.apply(q));
      out.push_back(std::move(poly));
    };
    for (const Subpath& sub : subpaths) {
      std::vector<glm::vec2> pts;
      // Repeated points are dropped because a segment without length has no direction: normalize
      // would divide by zero.
      for (glm::vec2 q : sub.points)
        if (pts.empty() || glm::distance(pts.back(), q) > 1e-6f) pts.push_back(q);
      // A closed subpath that already returns to its start would otherwise get a zero-length
      // closing segment.
      if (sub.closed && pts.size() > 2 && glm::distance(pts.front(), pts.back()) <= 1e-6f)
        pts.pop_back();
      if (pts.size() < 2) continue;
      const std::size_t segs = sub.closed ? pts.size() : pts.size() - 1;
      count(segs * 4);
      for (std::size_t i = 0; i < segs; ++i) {
        // Copies, so lengthening an end for a square cap leaves the stored points alone.
        glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        const glm::vec2 dir = glm::normalize(b - a);
        if (!sub.closed && s.cap == Style::Cap::Square) {
          if (i == 0) a -= dir * r;
          if (i + 1 == segs) b += dir * r;
        }
        // At right angles to the segment, half the width long: for width 2 from (0, 0) to (10, 0)
        // the quad lies between y = 1 and y = -1.
        const glm::vec2 side(-dir.y * r, dir.x * r);
        out.push_back({m.apply(a + side), m.apply(b + side), m.apply(b - side), m.apply(a - side)});
      }
      // Joins: where the line turns by more than a few degrees its outer corner needs filling.
      const std::size_t first = sub.closed ? 0 : 1, last = sub.closed ? pts.size() : pts.size() - 1;
      for (std::size_t i = first; i < last; ++i) {
        const glm::vec2 before = pts[(i + pts.size() - 1) % pts.size()], here = pts[i],
                        after = pts[(i + 1) % pts.size()];
        const glm::vec2 u = glm::normalize(here - before), v = glm::normalize(after - here);
        // 0.996 is the cosine of about 5 degrees. As joins are filled with discs, corners come out
        // round.
        if (glm::dot(u, v) < 0.996f) disc(here);
      }
      if (!sub.closed && s.cap == Style::Cap::Round) {
        disc(pts.front());
        disc(pts.back());
      }
    }
    // One orientation for all, so the non-zero rule unites them.
    for (SvgPolygon& poly : out) {
      // The shoelace sum is twice the signed area, so its sign is the winding. Pieces overlap at
      // the joins, and there opposite windings would add to 0 and leave holes. It is taken after
      // the matrix, because a mirroring one turns the winding round.
      float area = 0;
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
      }
      if (area < 0) std::reverse(poly.begin(), poly.end());
    }
    return out;
  }

  void draw(const std::vector<Subpath>& subpaths, const Affine& m, const Style& s) {
    if (subpaths.empty()) return;
    // The fill is added before the stroke, so the stroke lies on top. An open subpath is filled as
    // if closed, as SvgPolygon joins its ends, while its stroke stays open.
    if (s.fill.kind != Paint::Kind::None) {
      SvgShape shape;
      shape.rule = s.rule;
      shape.opacity = s.opacity;
      shape.paint = paintFor(s.fill, s.fillOpacity, subpaths, m);
      for (const Subpath& sub : subpaths) {
        SvgPolygon poly;
        for (glm::vec2 q : sub.points)
          poly.push_back(m.apply(q));
        shape.polygons.push_back(std::move(poly));
      }
      out_.shapes.push_back(std::move(shape));
    }
    if (s.stroke.kind != Paint::Kind::None && s.strokeWidth > 0) {
      SvgShape shape;
      shape.opacity = s.opacity;
      shape.paint = paintFor(s.stroke, s.strokeOpacity, subpaths, m);
      shape.polygons = strokeOutline(subpaths, s, m);
      out_.shapes.push_back(std::move(shape));
    }
  }

  SvgDrawing& out_;
  std::map<std::string, Gradient> gradients_;
  // Runs on across all elements and is never reset, so the limit holds for the drawing as a whole.
  std::size_t points_ = 0;
};

} // namespace

// `error` is written only on failure, and then no part of the drawing is returned.
std::optional<SvgDrawing> svgShapes(const XmlElement& root, int width, int height,
                                    std::string& error) {
  try {
    if (root.name != "svg") throw Failure{"the root element is <" + root.name + ">, not <svg>"};
    glm::vec4 box(0.0f);
    if (const std::string* vb = root.attribute("viewBox")) {
      NumberList n(*vb);
      for (int i = 0; i < 4; ++i)
        box[i] = n.number();
      if (!n.atEnd()) throw Failure{"a viewBox has four numbers"};
    } else {
      const std::string* w = root.attribute("width");
      const std::string* h = root.attribute("height");
      if (!w || !h) throw Failure{"<svg> needs a viewBox, or a width and a height"};
      box = {0, 0, length(*w, "width"), length(*h, "height")};
    }
    // Comes before the division by the box's size below.
    if (!(box.z > 0 && box.w > 0)) throw Failure{"the viewBox is empty"};
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    glm::vec2 scale = size / glm::vec2(box.z, box.w);
    const std::string* aspect = root.attribute("preserveAspectRatio");
    // The smaller scale keeps the whole box visible in proportion; any value other than "none" is
    // treated this way.
    if (!aspect || trim(*aspect) != "none") scale = glm::vec2(std::min(scale.x, scale.y));
    // Centres the box: 20 by 10 on a 40 by 40 picture gets scale 2 and offset (0, 10).
    const glm::vec2 offset = (size - glm::vec2(box.z, box.w) * scale) * 0.5f;
    // Subtracting the scaled origin brings the box's own corner, which need not be 0, to the
    // offset.
    const Affine fit{
        scale.x, 0, 0, scale.y, offset.x - box.x * scale.x, offset.y - box.y * scale.y};
    SvgDrawing drawing;
    Builder builder(drawing);
    builder.gatherGradients(root);
    // Properties set on <svg> itself pass to all its children through this style.
    const Style style = styleOf(root, Style{});
    for (const XmlElement& child : root.children)
      builder.element(child, fit, style);
    return drawing;
  } catch (const Failure& f) {
    error = f.why;
    return std::nullopt;
  }
}

} // namespace engine
