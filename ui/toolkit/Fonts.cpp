/*
 * Builds the forms' and the memo's fonts at a fixed 11-pixel size with a style hint, and registers
 * fallback families for systems that lack the designed ones.
 */
#include "ui/toolkit/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
const QString FormFamily = QStringLiteral("MS Sans Serif");
const QString MemoFamily = QStringLiteral("Courier New");

QFont designedFont(const QString& family, QFont::StyleHint hint)
{
    QFont font(family);
    font.setPixelSize(11);
    font.setStyleHint(hint);
    return font;
}
} // namespace

void installFontSubstitutes()
{
    // Substitutes are added only for a missing family, so an installed designed font is used as
    // is; the style hint is a further fallback.
    const QStringList families = QFontDatabase::families();
    if (!families.contains(FormFamily))
        QFont::insertSubstitutions(FormFamily, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    if (!families.contains(MemoFamily))
        QFont::insertSubstitutions(MemoFamily, {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
}

QFont formFont()
{
    return designedFont(FormFamily, QFont::SansSerif);
}

QFont memoFont()
{
    return designedFont(MemoFamily, QFont::TypeWriter);
}
