#include "toolkit/QtCanvas.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "toolkit/core/Cp1250.h"

QColor ToQColor(TColor c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

TColor FromQColor(const QColor& c)
{
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 |
           static_cast<TColor>(c.blue()) << 16;
}

namespace {
bool SameName(const std::string& a, const char* b)
{
    return QString::fromLatin1(a.c_str()).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Cell height (ascent + descent) of a family per pixel of character height.
double CellRatio(const QString& family)
{
    static std::map<QString, double> ratios;
    auto it = ratios.find(family);
    if (it != ratios.end())
        return it->second;
    QFont f(family);
    f.setPixelSize(100);
    double r = QFontMetricsF(f).height() / 100.0;
    if (!(r > 0.5 && r < 3))
        r = 1.2;
    ratios.emplace(family, r);
    return r;
}

// Coordinates far outside any screen are clipped before they reach the
// painter, whose fixed-point rasteriser cannot take them.
constexpr double kCoordLimit = 1 << 20;

bool Inside(TPoint p)
{
    return std::abs(static_cast<double>(p.x)) <= kCoordLimit &&
           std::abs(static_cast<double>(p.y)) <= kCoordLimit;
}

// Liang-Barsky clipping of a segment to the coordinate limits.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1)
{
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + kCoordLimit, kCoordLimit - x0, y0 + kCoordLimit, kCoordLimit - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

void PrepareForDrawing(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}
}  // namespace

namespace {
// The first of the faces that is installed (the last one otherwise), looked
// up once the font database exists.
QString FirstInstalled(QString& chosen, std::initializer_list<const char*> faces)
{
    if (!chosen.isEmpty())
        return chosen;
    const QString last = QString::fromLatin1(*(faces.end() - 1));
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return last;
    chosen = last;
    for (const char* f : faces)
        if (QFontDatabase::hasFamily(QString::fromLatin1(f))) {
            chosen = QString::fromLatin1(f);
            break;
        }
    return chosen;
}
QString dialogFamily, smallDialogFamily, symbolFamily;

// The forms were laid out in MS Sans Serif, a bitmap face whose smallest and
// most used size is 8 points: characters 11 pixels high in a 13-pixel cell at
// 96 dpi; any smaller request gets that size. Wine's remake of it (Debian's
// fonts-wine, kept outside the font directories) has its widths, accents and
// one bitmap of that size.
constexpr int bitmapDialogPixels = 11;
constexpr const char* bitmapDialogFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
QString BitmapDialogFamily()
{
    static std::optional<QString> family;
    if (family)
        return *family;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    family = QString();
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(bitmapDialogFile));
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    if (!names.isEmpty() && !QFontDatabase::isSmoothlyScalable(names.front()))
        family = names.front();
    return *family;
}

// Above that size the forms place texts side by side at fixed pixels measured
// in the face's larger sizes, and space words out with blanks: a face of
// Helvetica's widths keeps them apart (DejaVu Sans is some 15 % wider).
QString DialogFamily()
{
    return FirstInstalled(dialogFamily,
                          {"Nimbus Sans", "Liberation Sans", "Arial", "DejaVu Sans Condensed", "DejaVu Sans"});
}

// Up to 12 pixels, drawn without smoothing, Helvetica's faces lose the accent
// of "í" in the dot of the "i"; DejaVu Sans Condensed keeps the two apart, with
// the same widths at these sizes.
constexpr int smallDialogPixels = 12;
QString SmallDialogFamily()
{
    return FirstInstalled(smallDialogFamily, {"DejaVu Sans Condensed", "Nimbus Sans", "Liberation Sans", "Arial",
                                              "DejaVu Sans"});
}

// The character heights of MS Sans Serif's sizes (8, 10, 12, 14, 18 and 24
// points at 96 dpi): a request gets the largest not above it, the smallest at
// least. Above 8 points Helvetica stands in, at the pixel size that has the
// face's widths: its 10 points are as narrow as Helvetica at 12 pixels.
struct DialogSize {
    int characterPixels, standInPixels;
};
constexpr DialogSize dialogSizes[] = {{11, 11}, {13, 12}, {16, 16}, {19, 19}, {24, 24}, {32, 32}};
int DialogPixels(int requested)
{
    int px = dialogSizes[0].standInPixels;
    for (const DialogSize& s : dialogSizes)
        if (s.characterPixels <= requested)
            px = s.standInPixels;
    return px;
}

bool IsDialogFace(const std::string& name)
{
    return name.empty() || SameName(name, "MS Sans Serif") || SameName(name, "MS Shell Dlg") ||
           SameName(name, "MS Shell Dlg 2");
}
}  // namespace

QString MapFontFamily(const std::string& name)
{
    if (IsDialogFace(name))
        return DialogFamily();
    // The bytes of a Symbol font are shown as Unicode Greek and signs, so any
    // face with Greek letters will do; Times' Greek has the Symbol font's widths.
    if (SameName(name, "Symbol"))
        return FirstInstalled(symbolFamily, {"Nimbus Roman", "DejaVu Serif"});
    return ToQString(name);
}

QFont ToQFont(const TFont& f)
{
    const QString family = MapFontFamily(f.Name());
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::NoAntialias);
    const int h = f.Height();
    double px = 11;  // a height of 0 asks for the default size
    if (h < 0)
        px = -static_cast<double>(h);
    else if (h > 0)
        px = std::round(h / CellRatio(family));
    // Forms ask for character heights; cell heights (the plot's labels) keep
    // the stand-in's own sizes.
    const bool dialog = IsDialogFace(f.Name()) && !BitmapDialogFamily().isEmpty();
    const bool characterHeight = dialog && h <= 0 && px <= 1000;
    if (characterHeight)
        px = DialogPixels(static_cast<int>(px));
    font.setPixelSize(static_cast<int>(std::clamp(px, 1.0, 1000.0)));
    if (characterHeight && font.pixelSize() <= bitmapDialogPixels) {
        font.setFamily(BitmapDialogFamily());
        font.setPixelSize(QFontInfo(font).pixelSize());  // its one size
    } else if (!characterHeight && family == DialogFamily() && font.pixelSize() <= smallDialogPixels) {
        font.setFamily(SmallDialogFamily());
    }
    return font;
}

QString ToQString(const std::string& cp1250) { return QString::fromStdString(Cp1250ToUtf8(cp1250)); }

std::string FromQString(const QString& s) { return Utf8ToCp1250(s.toStdString()); }

QString FontText(const TFont& f, const std::string& bytes)
{
    return QString::fromStdString(FontTextToUtf8(f, bytes));
}

namespace {

// 2-pixel lines are what the curves are drawn with, thousands of segments per
// curve. Qt strokes each round-capped segment as a path, which is slow; but
// without anti-aliasing a segment between whole pixels always covers the same
// pixels relative to its start (Qt's raster is invariant under whole-pixel
// shifts), and an opaque colour painted twice is the colour painted once. So
// each short segment's pixels are taken once from Qt itself and then copied
// into a layer that goes to the painter in one image draw before anything
// else is drawn: the same pixels, drawn in the same order.
constexpr int kStampReach = 40;  // longer segments are drawn by Qt on the layer

struct StampSpan {
    std::int16_t dy, dx, length;  // a run of pixels, relative to the segment's start
};

QPen WidePen(const QColor& colour, int width)
{
    QPen pen(colour);
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

struct Stamp {
    std::vector<StampSpan> spans;
    int left = 0, top = 0, right = 0, bottom = 0;  // bounds relative to the start, right and bottom excluded
    bool made = false;
};

// The pixels Qt paints with draw(painter, c) on white, as runs relative to (c, c).
template <class Draw>
void MakeStamp(Stamp& stamp, int reach, Draw&& draw)
{
    constexpr int margin = 4;
    const int c = reach + margin, size = 2 * c + 1;
    QImage scratch(size, size, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter p(&scratch);
        PrepareForDrawing(p);
        draw(p, c);
    }
    std::vector<StampSpan>& spans = stamp.spans;
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < size;) {
            if (row[x] == 0xFFFFFFFFu) {
                ++x;
                continue;
            }
            int end = x;
            while (end < size && row[end] != 0xFFFFFFFFu)
                ++end;
            spans.push_back({static_cast<std::int16_t>(y - c), static_cast<std::int16_t>(x - c),
                             static_cast<std::int16_t>(end - x)});
            x = end;
        }
    }
    for (const StampSpan& sp : spans) {
        stamp.left = std::min<int>(stamp.left, sp.dx);
        stamp.right = std::max<int>(stamp.right, sp.dx + sp.length);
        stamp.top = std::min<int>(stamp.top, sp.dy);
        stamp.bottom = std::max<int>(stamp.bottom, sp.dy + 1);
    }
    stamp.made = true;
}

// The pixels Qt paints for a 2-pixel segment from (0, 0) to (dx, dy).
const Stamp& StampOf(int dx, int dy)
{
    constexpr int side = 2 * kStampReach + 1;
    static Stamp stamps[side * side];
    const int key = (dy + kStampReach) * side + (dx + kStampReach);
    Stamp& stamp = stamps[key];
    if (!stamp.made)
        MakeStamp(stamp, kStampReach, [dx, dy](QPainter& p, int c) {
            p.setPen(WidePen(Qt::black, 2));
            p.setBrush(Qt::NoBrush);
            p.drawLine(c, c, c + dx, c + dy);
        });
    return stamp;
}

// The pixels of Rectangle(0, 0, 2, 2) with a 2-pixel pen: its outline as
// Rectangle strokes it (no fill fits inside).
QPen SquarePen(const QColor& colour)
{
    QPen pen = WidePen(colour, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

const Stamp& SquareStamp()
{
    static Stamp stamp;
    if (!stamp.made)
        MakeStamp(stamp, 2, [](QPainter& p, int c) {
            p.setPen(SquarePen(Qt::black));
            p.setBrush(Qt::NoBrush);
            p.drawRect(c, c, 1, 1);
        });
    return stamp;
}

}  // namespace

// Per canvas: the Qt font of the last TFont used (rebuilt only when the TFont
// changes), and the layer of 2-pixel segments not yet handed to the painter.
struct QtCanvas::PaintState {
    TFont key;
    QFont font;
    std::optional<QFontMetrics> metrics;  // needs the application object, so made on first use

    struct Layer {
        QImage image;                 // device size, transparent where nothing waits
        QPainter* target = nullptr;   // the painter the waiting pixels belong to
        uchar* bits = nullptr;        // the image's pixels and row length while waiting
        qsizetype stride = 0;
        int width = 0, height = 0;    // of the image
        TColor colour = 0;            // the pen colour and its pixel value
        QRgb pixel = 0;
        std::unique_ptr<QPainter> own;  // draws the long segments on the image
        int left = 0, top = 0, right = 0, bottom = 0;  // bounds of the waiting pixels
        bool Waiting() const { return target != nullptr; }
    } layer;

    // Starts or goes on with a layer for the painter; false when the painter's
    // state asks for Qt's own drawing (then the layer has been flushed).
    bool Begin(QPainter& p, TColor colour);
    // Pixels of the colour given to Begin, clipped to the layer.
    void Run(int x, int y, int width, int height);
    // Takes a 2-pixel segment into the layer; false as for Begin.
    bool Take(QPainter& p, TPoint a, TPoint b, TColor colour);
    // Takes the pixels of a stamp at a into the layer; false as for Begin.
    bool Put(QPainter& p, const Stamp& stamp, TPoint a, TColor colour);
    void Put(const Stamp& stamp, TPoint a);
    // Draws the waiting pixels with their painter and empties the layer.
    void Flush();
};

bool QtCanvas::PaintState::Begin(QPainter& p, TColor colour)
{
    Layer& l = layer;
    if (l.target != &p) {
        Flush();
        const QPaintDevice* dev = p.device();
        if (!dev || !p.isActive() || p.worldTransform().type() != QTransform::TxNone ||
            dev->devicePixelRatio() != 1.0 || p.opacity() != 1.0 ||
            p.compositionMode() != QPainter::CompositionMode_SourceOver ||
            p.testRenderHint(QPainter::Antialiasing) || dev->width() <= 0 || dev->height() <= 0)
            return false;
        if (l.image.width() != dev->width() || l.image.height() != dev->height()) {
            l.image = QImage(dev->width(), dev->height(), QImage::Format_ARGB32_Premultiplied);
            l.image.fill(0);
        }
        l.target = &p;
        l.bits = l.image.bits();
        l.stride = l.image.bytesPerLine();
        l.width = l.image.width();
        l.height = l.image.height();
        l.colour = colour;
        l.pixel = ToQColor(colour).rgba();  // opaque: the same value premultiplied
        l.left = l.image.width();
        l.top = l.image.height();
        l.right = l.bottom = 0;
    }
    if (colour != l.colour) {
        l.colour = colour;
        l.pixel = ToQColor(colour).rgba();
    }
    return true;
}

void QtCanvas::PaintState::Run(int x, int y, int width, int height)
{
    Layer& l = layer;
    const int x0 = std::max(x, 0), x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, l.image.width()));
    const int y0 = std::max(y, 0), y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, l.image.height()));
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int r = y0; r < y1; ++r) {
        auto* row = reinterpret_cast<QRgb*>(l.bits + r * l.stride);
        std::fill(row + x0, row + x1, l.pixel);
    }
    l.left = std::min(l.left, x0);
    l.right = std::max(l.right, x1);
    l.top = std::min(l.top, y0);
    l.bottom = std::max(l.bottom, y1);
}

bool QtCanvas::PaintState::Take(QPainter& p, TPoint a, TPoint b, TColor colour)
{
    Layer& l = layer;
    if ((l.target != &p || colour != l.colour) && !Begin(p, colour))
        return false;
    const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
    const int w = l.width, h = l.height;
    if (std::llabs(dx) > kStampReach || std::llabs(dy) > kStampReach) {
        if (!l.own) {
            l.own = std::make_unique<QPainter>(&l.image);
            PrepareForDrawing(*l.own);
            l.own->setBrush(Qt::NoBrush);
        }
        l.own->setPen(WidePen(ToQColor(colour), 2));
        l.own->drawLine(a.x, a.y, b.x, b.y);
        const long long x0 = std::min<long long>(a.x, b.x) - 2, x1 = std::max<long long>(a.x, b.x) + 3;
        const long long y0 = std::min<long long>(a.y, b.y) - 2, y1 = std::max<long long>(a.y, b.y) + 3;
        l.left = static_cast<int>(std::clamp<long long>(std::min<long long>(l.left, x0), 0, w));
        l.right = static_cast<int>(std::clamp<long long>(std::max<long long>(l.right, x1), 0, w));
        l.top = static_cast<int>(std::clamp<long long>(std::min<long long>(l.top, y0), 0, h));
        l.bottom = static_cast<int>(std::clamp<long long>(std::max<long long>(l.bottom, y1), 0, h));
        return true;
    }
    Put(StampOf(static_cast<int>(dx), static_cast<int>(dy)), a);
    return true;
}

bool QtCanvas::PaintState::Put(QPainter& p, const Stamp& stamp, TPoint a, TColor colour)
{
    Layer& l = layer;
    if ((l.target != &p || colour != l.colour) && !Begin(p, colour))
        return false;
    Put(stamp, a);
    return true;
}

void QtCanvas::PaintState::Put(const Stamp& stamp, TPoint a)
{
    Layer& l = layer;
    const int w = l.width, h = l.height;
    const QRgb pixel = l.pixel;
    uchar* const bits = l.bits;
    const qsizetype stride = l.stride;
    if (stamp.spans.empty())
        return;
    if (a.x + stamp.left >= 0 && a.x + stamp.right <= w && a.y + stamp.top >= 0 && a.y + stamp.bottom <= h) {
        // Wholly inside: no clipping per run.
        for (const StampSpan& s : stamp.spans) {
            auto* row = reinterpret_cast<QRgb*>(bits + (a.y + s.dy) * stride) + (a.x + s.dx);
            std::fill(row, row + s.length, pixel);
        }
        l.left = std::min(l.left, a.x + stamp.left);
        l.right = std::max(l.right, a.x + stamp.right);
        l.top = std::min(l.top, a.y + stamp.top);
        l.bottom = std::max(l.bottom, a.y + stamp.bottom);
        return;
    }
    for (const StampSpan& s : stamp.spans) {
        const long long y = static_cast<long long>(a.y) + s.dy;
        if (y < 0 || y >= h)
            continue;
        const long long x0 = std::max<long long>(static_cast<long long>(a.x) + s.dx, 0);
        const long long x1 = std::min<long long>(static_cast<long long>(a.x) + s.dx + s.length, w);
        if (x0 >= x1)
            continue;
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + x0, row + x1, pixel);
        l.left = std::min(l.left, static_cast<int>(x0));
        l.right = std::max(l.right, static_cast<int>(x1));
        l.top = std::min(l.top, static_cast<int>(y));
        l.bottom = std::max(l.bottom, static_cast<int>(y) + 1);
    }
}

void QtCanvas::PaintState::Flush()
{
    Layer& l = layer;
    if (!l.Waiting())
        return;
    if (l.own) {
        l.own->end();
        l.own.reset();
    }
    if (l.right > l.left && l.bottom > l.top) {
        const QRect r(l.left, l.top, l.right - l.left, l.bottom - l.top);
        if (l.target->isActive())
            l.target->drawImage(r.topLeft(), l.image, r);
        uchar* const bits = l.image.bits();
        const qsizetype stride = l.image.bytesPerLine();
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memset(bits + y * stride + r.left() * 4, 0, static_cast<std::size_t>(r.width()) * 4);
    }
    l.target = nullptr;
}

QtCanvas::QtCanvas() : paint_(std::make_unique<PaintState>()) {}

QtCanvas::~QtCanvas() = default;

void QtCanvas::SetPainter(QPainter* painter)
{
    paint_->Flush();
    painter_ = painter;
    if (painter_)
        PrepareForDrawing(*painter_);
}

const QtCanvas::PaintState& QtCanvas::Fonts()
{
    PaintState& c = *paint_;
    // The colour does not change the face, so it does not count.
    TFont key = font_;
    key.SetColor(clBlack);
    if (!c.metrics || !(c.key == key)) {
        c.key = key;
        c.font = ToQFont(font_);
        c.metrics.emplace(c.font);
    }
    return c;
}

void QtCanvas::ApplyPen(QPainter& p)
{
    QPen pen(ToQColor(pen_.Color()));
    if (pen_.Width() <= 1) {
        // One pixel, the end pixel of a line left out (flat cap).
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
        if (pen_.Style() == psDot)
            pen.setDashPattern({3, 3});
    } else {
        // Wide pens draw solid whatever their style, with round ends; no wider
        // than a window (Qt refuses widths from 32768 on).
        pen.setWidth(std::min(pen_.Width(), 16384));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void QtCanvas::Segment(QPainter& p, TPoint a, TPoint b)
{
    if (a == b)
        return;
    double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    if (!(Inside(a) && Inside(b)) && !ClipSegment(x0, y0, x1, y1))
        return;
    const TPoint from{static_cast<int>(std::round(x0)), static_cast<int>(std::round(y0))};
    const TPoint to{static_cast<int>(std::round(x1)), static_cast<int>(std::round(y1))};
    if (pen_.Width() > 1)
        p.drawLine(from.x, from.y, to.x, to.y);
    else
        ThinLine(p, from, to);
}

// One-pixel lines are rasterised here rather than by Qt, whose lines sit half a
// pixel off the nearest pixels: step i along the major axis puts its pixel at
// the minor offset nearest to i * minor / major. The end pixel is left out;
// a dotted pen draws three pixels and skips three.
void QtCanvas::ThinLine(QPainter& p, TPoint a, TPoint b)
{
    const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long majorStart = xMajor ? a.x : a.y, minorStart = xMajor ? a.y : a.x;
    if (major == 0)
        return;

    // Only the steps whose major coordinate lies on the device are visited.
    long long lo = -1, hi = 1LL << 40;
    if (const QPaintDevice* dev = p.device(); dev && p.transform().type() <= QTransform::TxTranslate) {
        const long long off = static_cast<long long>(xMajor ? p.transform().dx() : p.transform().dy());
        lo = -off - 1;
        hi = (xMajor ? dev->width() : dev->height()) - off + 1;
    }
    long long iFirst = 0, iLast = major - 1;
    if (sMajor > 0) {
        iFirst = std::max(iFirst, lo - majorStart);
        iLast = std::min(iLast, hi - majorStart);
    } else {
        iFirst = std::max(iFirst, majorStart - hi);
        iLast = std::min(iLast, majorStart - lo);
    }
    const QColor colour = ToQColor(pen_.Color());
    const bool dotted = pen_.Style() == psDot;
    auto minorAt = [&](long long i) { return minorStart + sMinor * ((2 * i * minor + major) / (2 * major)); };
    // Straight into the layer when one is open for this painter.
    PaintState* const layer = paint_->layer.target == &p ? paint_.get() : nullptr;
    auto flush = [&](long long i0, long long i1, long long m) {  // steps i0..i1 at minor offset m
        const long long m0 = majorStart + sMajor * i0, m1 = majorStart + sMajor * i1;
        const int start = static_cast<int>(std::min(m0, m1)), len = static_cast<int>(std::llabs(m1 - m0) + 1);
        if (layer)
            xMajor ? layer->Run(start, static_cast<int>(m), len, 1) : layer->Run(static_cast<int>(m), start, 1, len);
        else if (xMajor)
            p.fillRect(start, static_cast<int>(m), len, 1, colour);
        else
            p.fillRect(static_cast<int>(m), start, 1, len, colour);
    };
    long long runStart = -1, runMinor = 0;
    for (long long i = iFirst; i <= iLast; ++i) {
        const bool on = !dotted || i % 6 < 3;
        const long long m = minorAt(i);
        if (runStart >= 0 && (!on || m != runMinor)) {
            flush(runStart, i - 1, runMinor);
            runStart = -1;
        }
        if (on && runStart < 0) {
            runStart = i;
            runMinor = m;
        }
    }
    if (runStart >= 0)
        flush(runStart, iLast, runMinor);
}

void QtCanvas::LineTo(int x, int y)
{
    const TPoint from = penPos_, to{x, y};
    penPos_ = to;
    if (from == to)
        return;  // a segment of no length draws nothing
    if (QPainter* p = ActivePainter()) {
        if (pen_.Width() == 2 && Inside(from) && Inside(to) && paint_->Take(*p, from, to, pen_.Color()))
            return;
        if (pen_.Width() <= 1 && Inside(from) && Inside(to) && paint_->Begin(*p, pen_.Color())) {
            ThinLine(*p, from, to);  // into the layer
            return;
        }
        paint_->Flush();
        ApplyPen(*p);
        Segment(*p, from, to);
    }
}

void QtCanvas::Polyline(const TPoint* points, int count)
{
    // Exactly MoveTo then LineTo for each point, so a curve has the same pixels
    // however it is handed over; one call per curve spares the virtual calls.
    if (count <= 0)
        return;
    MoveTo(points[0].x, points[0].y);
    QPainter* const p = pen_.Width() == 2 ? ActivePainter() : nullptr;
    for (int i = 1; i < count; ++i) {
        const TPoint from = penPos_, to = points[i];
        // 2-pixel segments straight into the layer, as LineTo takes them.
        if (p && !(from == to) && Inside(from) && Inside(to) && paint_->Take(*p, from, to, pen_.Color())) {
            penPos_ = to;
            continue;
        }
        QtCanvas::LineTo(to.x, to.y);
    }
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    paint_->Flush();
    QPainter* p = ActivePainter();
    if (!p)
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const TPoint a{x1, y1}, b{x2, y2};
    if (!Inside(a) || !Inside(b)) {
        x1 = static_cast<int>(std::clamp<double>(x1, -kCoordLimit, kCoordLimit));
        y1 = static_cast<int>(std::clamp<double>(y1, -kCoordLimit, kCoordLimit));
        x2 = static_cast<int>(std::clamp<double>(x2, -kCoordLimit, kCoordLimit));
        y2 = static_cast<int>(std::clamp<double>(y2, -kCoordLimit, kCoordLimit));
    }
    const int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0)
        return;
    if (brush_.Style() == bsSolid && w > 2 && h > 2)
        p->fillRect(x1 + 1, y1 + 1, w - 2, h - 2, ToQColor(brush_.Color()));
    if (pen_.Width() <= 1 && (w == 1 || h == 1)) {
        p->fillRect(x1, y1, w, h, ToQColor(pen_.Color()));
        return;
    }
    ApplyPen(*p);
    if (pen_.Width() > 1) {
        QPen pen = p->pen();
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
    }
    p->drawRect(x1, y1, w - 1, h - 1);  // with a 2-pixel pen SquareStamp draws the same
}

void QtCanvas::Rectangles(const TRect* rects, int count)
{
    // The measured squares: Rectangle's pixels of a 2 x 2 square with a
    // 2-pixel pen are always the same relative to its corner, so they go
    // into the layer as a stamp; anything else is drawn as by Rectangle.
    QPainter* const p = pen_.Width() == 2 && count > 0 ? ActivePainter() : nullptr;
    const Stamp* const square = p ? &SquareStamp() : nullptr;
    for (int i = 0; i < count; ++i) {
        const TRect& r = rects[i];
        const TPoint a{r.Left, r.Top};
        if (square && r.Right - r.Left == 2 && r.Bottom - r.Top == 2 && Inside(a) && Inside({r.Right, r.Bottom}) &&
            paint_->Put(*p, *square, a, pen_.Color()))
            continue;
        Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }
}

void QtCanvas::FillRect(const TRect& r)
{
    paint_->Flush();
    QPainter* p = ActivePainter();
    if (!p || brush_.Style() != bsSolid)
        return;
    const auto lim = [](int v) { return static_cast<int>(std::clamp<double>(v, -kCoordLimit, kCoordLimit)); };
    const int l = lim(r.Left), t = lim(r.Top), rt = lim(r.Right), b = lim(r.Bottom);
    if (rt > l && b > t)
        p->fillRect(l, t, rt - l, b - t, ToQColor(brush_.Color()));
}

void QtCanvas::TextOut(int x, int y, const std::string& text)
{
    paint_->Flush();
    const PaintState& f = Fonts();
    const QString s = FontText(font_, text);
    const int width = f.metrics->horizontalAdvance(s);
    QPainter* p = ActivePainter();
    if (p && !text.empty() && Inside({x, y})) {
        if (brush_.Style() == bsSolid)
            p->fillRect(x, y, width, f.metrics->height(), ToQColor(brush_.Color()));
        p->setFont(f.font);
        p->setPen(ToQColor(font_.Color()));
        DrawText(*p, f, x, y + f.metrics->ascent(), s);
    }
    penPos_ = {x + width, y};
}

// Times' infinity sign falls apart at the small sizes the program writes it in:
// it is drawn from DejaVu Serif, centred in the width Times gives it, so the
// texts keep their widths.
void QtCanvas::DrawText(QPainter& p, const PaintState& f, int x, int baseline, const QString& s)
{
    const QChar infinity(0x221E);
    if (!s.contains(infinity) || f.font.family() != MapFontFamily("Symbol") ||
        !QFontDatabase::hasFamily(QStringLiteral("DejaVu Serif"))) {
        p.drawText(x, baseline, s);
        return;
    }
    QFont sign(QStringLiteral("DejaVu Serif"));
    sign.setPixelSize(f.font.pixelSize());
    sign.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics signMetrics(sign);
    qsizetype start = 0;
    while (start < s.size()) {
        qsizetype at = s.indexOf(infinity, start);
        const QString run = s.mid(start, at < 0 ? -1 : at - start);
        p.drawText(x, baseline, run);
        x += f.metrics->horizontalAdvance(run);
        if (at < 0)
            break;
        const int room = f.metrics->horizontalAdvance(infinity);
        p.setFont(sign);
        p.drawText(x + (room - signMetrics.horizontalAdvance(infinity)) / 2, baseline, QString(infinity));
        p.setFont(f.font);
        x += room;
        start = at + 1;
    }
}

int QtCanvas::TextWidth(const std::string& text)
{
    return Fonts().metrics->horizontalAdvance(FontText(font_, text));
}

int QtCanvas::TextHeight(const std::string&) { return Fonts().metrics->height(); }

struct ImageCanvas::Impl {
    QImage image;
    std::unique_ptr<QPainter> painter;
};

ImageCanvas::ImageCanvas(int width, int height, TColor background) : impl_(std::make_unique<Impl>())
{
    impl_->image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    impl_->image.fill(ToQColor(background));
}

ImageCanvas::~ImageCanvas() { Finish(); }

int ImageCanvas::Width() const { return impl_->image.width(); }

int ImageCanvas::Height() const { return impl_->image.height(); }

QPainter* ImageCanvas::ActivePainter()
{
    if (!impl_->painter && !impl_->image.isNull()) {
        impl_->painter = std::make_unique<QPainter>(&impl_->image);
        PrepareForDrawing(*impl_->painter);
    }
    return impl_->painter.get();
}

void ImageCanvas::Finish()
{
    SetPainter(nullptr);  // hands over the waiting segments
    if (impl_->painter) {
        impl_->painter->end();
        impl_->painter.reset();
    }
}

std::uint32_t ImageCanvas::PixelArgb(int x, int y)
{
    Finish();
    if (!impl_->image.valid(x, y))
        return 0;
    return impl_->image.pixel(x, y);
}

TColor ImageCanvas::Pixel(int x, int y)
{
    Finish();
    if (!impl_->image.valid(x, y))
        return 0xFFFFFFFF;
    return FromQColor(QColor(impl_->image.pixel(x, y)));
}

const QImage& ImageCanvas::Image()
{
    Finish();
    return impl_->image;
}
