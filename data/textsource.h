#pragma once

#include <QFile>
#include <cstddef>
#include <memory>

// The text of an open data file, one byte for each character, whatever form it was saved in.
// A file that starts with a UTF-16 byte order mark (FF FE little endian, FE FF big endian) is
// read as UTF-16: each character of ASCII gives its byte, every other one '?' (no number has
// it, as no number has a letter), a surrogate pair counts as one character, and a lone
// surrogate or a last byte without its partner as one character too. Any other file is plain
// text, read byte for byte. A byte order mark, UTF-8 or UTF-16, is no part of the text. So
// lines and columns count characters in every form.
class TextSource {
public:
    explicit TextSource(QFile& file);
    ~TextSource();

    // Writes up to max characters (at least 4) to out and returns how many: 0 at the end of
    // the file, -1 when the file cannot be read.
    qint64 read(char* out, std::size_t max);

    // Whether every character of the file has been handed out.
    bool atEnd() const;

    // Whether the file held any byte at all: a file of only a byte order mark has no text,
    // yet it is not a file of no bytes.
    bool hadBytes() const { return m_hadBytes; }

private:
    enum class Form { Unknown, Plain, Utf16Little, Utf16Big };

    qint64 start(char* out, std::size_t max);
    qint64 decode(char* out, std::size_t max);
    bool refillRaw();
    qint64 readFile(char* out, std::size_t max);

    QFile& m_file;
    Form m_form = Form::Unknown;
    bool m_hadBytes = false;
    // UTF-16 only: the bytes read and not yet decoded.
    std::unique_ptr<unsigned char[]> m_raw;
    std::size_t m_rawPos = 0;
    std::size_t m_rawEnd = 0;
    bool m_rawAtEnd = false;
};
