#pragma once
#include <QByteArray>

#include <vector>

// The arguments the QApplication gets: the program's own, and on Windows the font engine that draws
// the captions cleanly, unless the user chose platform options (QT_QPA_PLATFORM or -platform).
//
// Qt's default Windows font engine asks GDI for hinted glyphs, and at the window's 7.5 pt (10 px at
// 100 %) the hinting of Liberation Sans widens some letters ("s" above all) by a pixel, so words
// show gaps: "Databas es", "Dis play". Qt's own FreeType engine draws the glyphs with their
// natural advances, the same as the Linux build, whose measurements the layout was made with.
class ApplicationArguments {
public:
    ApplicationArguments(int argc, char* argv[]);
    ApplicationArguments(const ApplicationArguments&) = delete;
    ApplicationArguments& operator=(const ApplicationArguments&) = delete;

    // For QApplication, which keeps both and may take options out of them.
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    QByteArray platformOption_ = QByteArrayLiteral("-platform");
    QByteArray platformValue_ = QByteArrayLiteral("windows:fontengine=freetype");
    std::vector<char*> pointers_;
    int argc_ = 0;
};
