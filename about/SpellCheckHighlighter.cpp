#include "SpellCheckHighlighter.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>

#ifdef BRENLOW_HAVE_HUNSPELL
#include <hunspell.hxx>
#else
// Stands in for the library so the class compiles without it; never made.
class Hunspell {};
#endif

namespace {

// A word worth checking: it has a letter and no digit.
bool IsCheckable(QStringView word)
{
    bool hasLetter = false;
    for (QChar c : word) {
        if (c.isDigit())
            return false;
        hasLetter = hasLetter || c.isLetter();
    }
    return hasLetter;
}

// Where the text holds addresses (web, e-mail, bare domains such as
// "brenlow.example"): their parts are no words of the language.
QList<QPair<qsizetype, qsizetype>> AddressRanges(const QString& text)
{
    static const QRegularExpression address(QStringLiteral(R"(\S*(@|://|\w\.\w)\S*)"));
    QList<QPair<qsizetype, qsizetype>> ranges;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        ranges.append({match.capturedStart(), match.capturedEnd()});
    }
    return ranges;
}

} // namespace

SpellCheckHighlighter::SpellCheckHighlighter(QTextDocument* document, const QString& dictionaryBase)
    : QSyntaxHighlighter(document)
{
#ifdef BRENLOW_HAVE_HUNSPELL
    const QString aff = dictionaryBase + QStringLiteral(".aff");
    const QString dic = dictionaryBase + QStringLiteral(".dic");
    // Hunspell complains on stderr and checks nothing when a file is missing,
    // so look first.
    if (!QFile::exists(aff) || !QFile::exists(dic))
        return;
    mHunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                           QFile::encodeName(dic).constData());
    mEncoding = QByteArray::fromStdString(mHunspell->get_dict_encoding());
    // The maker's name is in no dictionary but is spelt right.
    mHunspell->add(Encode(QStringLiteral("Brenlow")));
#else
    Q_UNUSED(dictionaryBase);
#endif
}

SpellCheckHighlighter::~SpellCheckHighlighter() = default;

QString SpellCheckHighlighter::DefaultDictionary()
{
    return QStringLiteral("/usr/share/hunspell/en_US");
}

bool SpellCheckHighlighter::HasDictionary() const { return mHunspell != nullptr; }

bool SpellCheckHighlighter::IsCorrect(const QString& word) const
{
#ifdef BRENLOW_HAVE_HUNSPELL
    if (!mHunspell)
        return true;
    return mHunspell->spell(Encode(word));
#else
    Q_UNUSED(word);
    return true;
#endif
}

std::string SpellCheckHighlighter::Encode(const QString& word) const
{
    // Dictionaries name their own encoding; Debian's en_US is UTF-8.
    QStringEncoder encoder(mEncoding.constData());
    if (!encoder.isValid())
        encoder = QStringEncoder(QStringEncoder::Utf8);
    const QByteArray bytes = encoder.encode(word);
    return bytes.toStdString();
}

void SpellCheckHighlighter::highlightBlock(const QString& text)
{
    if (!mHunspell)
        return;
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt.setUnderlineColor(Qt::red);

    const auto addresses = AddressRanges(text);
    const auto inAddress = [&addresses](qsizetype position) {
        for (const auto& [from, to] : addresses)
            if (position >= from && position < to)
                return true;
        return false;
    };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        const QStringView word = QStringView(text).mid(start, end - start);
        if (IsCheckable(word) && !inAddress(start) && !IsCorrect(word.toString()))
            setFormat(int(start), int(end - start), misspelt);
        start = end;
    }
}
