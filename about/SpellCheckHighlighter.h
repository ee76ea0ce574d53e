#pragma once

#include <QString>
#include <QSyntaxHighlighter>

#include <memory>
#include <string>

class Hunspell;

// Underlines misspelt words with a red squiggle, checking them against a
// Hunspell dictionary. Without a dictionary (or without Hunspell at build
// time) it leaves the text alone, and the text area works as before.
class SpellCheckHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // The dictionary is the pair <dictionaryBase>.aff and <dictionaryBase>.dic.
    SpellCheckHighlighter(QTextDocument* document, const QString& dictionaryBase = DefaultDictionary());
    ~SpellCheckHighlighter() override;

    static QString DefaultDictionary();

    // Whether a dictionary was loaded, so that words are checked at all.
    bool HasDictionary() const;

    // Whether the dictionary knows the word; true without a dictionary.
    bool IsCorrect(const QString& word) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    std::string Encode(const QString& word) const;

    std::unique_ptr<Hunspell> mHunspell;
    QByteArray mEncoding;
};
