#ifndef VELTRANE_TEXT_TEXT_H
#define VELTRANE_TEXT_TEXT_H

// The words the program shows its user, written in Russian and translated at
// run time when the program has installed a translation
// (translations/language.h). The layers without Qt cannot call tr(): they
// write Tr("Context", "нет столбца %1").Arg(name), which lupdate reads as
// QCoreApplication::translate (the build passes it
// -tr-function-alias translate+=Tr), and the text becomes a std::string,
// translated and with %1..%9 filled in, where it is used. With no translation
// installed (every locale but English, and every test) the text is the
// Russian source byte for byte.
//
// Numbers are filled in as the caller wrote them, in both languages: a value
// reads the same in an English message as in a Russian one and in the files.

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

class Text {
public:
    // The translation of source in context, empty to keep the source.
    using Translation = std::string (*)(const char* context, const char* source);

    Text(const char* context, const char* source) : context_(context), source_(source) {}

    // The next of %1..%9: a text already in the user's language (a name, a
    // number written out, another Text).
    Text& Arg(std::string_view value)
    {
        arguments_.emplace_back(value);
        return *this;
    }
    Text& Arg(const Text& value) { return Arg(std::string(value)); }
    template <std::integral Number>
    Text& Arg(Number value)
    {
        return Arg(std::to_string(value));
    }

    operator std::string() const
    {
        const std::string translated = translation_ ? translation_(context_, source_) : std::string();
        const std::string_view pattern =
            translated.empty() ? std::string_view(source_) : std::string_view(translated);
        // One pass, so that a "%2" inside an argument stays as it is.
        std::string text;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
            const std::size_t index = static_cast<std::size_t>(next - '1');
            if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments_.size()) {
                text += arguments_[index];
                ++i;
            } else {
                text += pattern[i];
            }
        }
        return text;
    }

    std::string str() const { return *this; }

    // Set once by the program before it starts any thread.
    static void Translate(Translation translation) { translation_ = translation; }

private:
    const char* context_;
    const char* source_;
    std::vector<std::string> arguments_;
    static inline Translation translation_ = nullptr;
};

inline Text Tr(const char* context, const char* source)
{
    return Text(context, source);
}

// A text after or before a place: name + ": " + Tr(...).
inline std::string operator+(std::string text, const Text& more)
{
    return text += std::string(more);
}

inline std::string operator+(const Text& text, const std::string& more)
{
    return std::string(text) + more;
}

#endif
