// Which font draws each script in the configurator's window under the Windows build's font setup
// (Qt's FreeType engine, applyVarnelLook's font): one line per script with the families of the glyph
// runs and how many characters have no glyph (drawn as boxes). Started with the window program's
// own platform options; writes to standard output.
#include "app/application.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <cstdio>

namespace {
void report(const char* name, const QString& text)
{
    QTextLayout layout(text, QApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    int missing = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        families << run.rawFont().familyName();
        for (const quint32 glyph : run.glyphIndexes())
            missing += glyph == 0 ? 1 : 0;
    }
    std::printf("%s: %s; no glyph: %d\n", name, families.join(QLatin1String(", ")).toUtf8().constData(), missing);
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyVarnelLook(app);
    std::printf("font: %s\n", app.font().families().join(QLatin1String(", ")).toUtf8().constData());
    std::printf("Korean families: %s\n",
                QFontDatabase::families(QFontDatabase::Korean).join(QLatin1String(", ")).toUtf8().constData());
    report("Latin", QStringLiteral("Database"));
    report("Japanese", QStringLiteral("\u8868\u793a\u30c6\u30b9\u30c8"));
    report("Chinese", QStringLiteral("\u4e2d\u6587\u6d4b\u8bd5"));
    report("Korean", QStringLiteral("\ud55c\uad6d\uc5b4 \ud14c\uc2a4\ud2b8"));
    std::fflush(stdout);
    return 0;
}
