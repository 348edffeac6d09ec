#pragma once

// A small JSON writer: the bindings hand the page its facts as JSON text, so
// the page needs no glue beyond reading one string per call.

#include <string>
#include <string_view>
#include <type_traits>

namespace web {

class Json {
public:
    Json& Open(char Bracket)
    {
        Separate();
        Text += Bracket;
        First = true;
        return *this;
    }
    Json& Close(char Bracket)
    {
        Text += Bracket;
        First = false;
        return *this;
    }
    Json& Key(std::string_view Name)
    {
        String(Name);
        Text += ':';
        First = true;  // the value that follows needs no comma
        return *this;
    }
    Json& String(std::string_view Value)
    {
        Separate();
        Text += '"';
        for (char Char : Value) {
            const auto Byte = static_cast<unsigned char>(Char);
            if (Char == '"' || Char == '\\') {
                Text += '\\';
                Text += Char;
            } else if (Byte < 0x20) {
                Text += "\\u00";
                Text += "0123456789abcdef"[Byte >> 4];
                Text += "0123456789abcdef"[Byte & 0xF];
            } else {
                Text += Char;  // UTF-8 passes as it is
            }
        }
        Text += '"';
        return *this;
    }
    Json& Number(long long Value)
    {
        Separate();
        Text += std::to_string(Value);
        return *this;
    }
    Json& Bool(bool Value)
    {
        Separate();
        Text += Value ? "true" : "false";
        return *this;
    }
    template <typename T>
    Json& Field(std::string_view Name, const T& Value)
    {
        Key(Name);
        if constexpr (std::is_same_v<T, bool>)
            return Bool(Value);
        else if constexpr (std::is_integral_v<T>)
            return Number(Value);
        else
            return String(Value);
    }
    const std::string& Str() const { return Text; }

private:
    void Separate()
    {
        if (!First)
            Text += ',';
        First = false;
    }
    std::string Text;
    bool First = true;
};

}  // namespace web
