#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace trucos {

// The bytes of one header line, read like a std::string_view. Nearly every
// title is short, so it is kept inside the index entry itself: loading an
// index of thousands of titles asks the heap for nothing per title, and
// dropping it gives nothing back per title. A longer line lives on the heap.
class Titulo {
public:
    Titulo() noexcept { bytes_[marca] = 0; }
    Titulo(std::string_view texto) { poner(texto); }
    Titulo(const std::string &texto) : Titulo(std::string_view(texto)) {}
    Titulo(const char *texto) : Titulo(std::string_view(texto)) {}
    Titulo(const Titulo &otro) : Titulo(otro.vista()) {}
    Titulo(Titulo &&otro) noexcept
    {
        std::memcpy(bytes_, otro.bytes_, sizeof bytes_);
        otro.bytes_[marca] = 0;
    }
    Titulo &operator=(const Titulo &otro)
    {
        if (this != &otro)
            *this = Titulo(otro);
        return *this;
    }
    Titulo &operator=(Titulo &&otro) noexcept
    {
        if (this != &otro) {
            liberar();
            std::memcpy(bytes_, otro.bytes_, sizeof bytes_);
            otro.bytes_[marca] = 0;
        }
        return *this;
    }
    ~Titulo() { liberar(); }

    const char *data() const noexcept { return largo() ? fuera().datos : bytes_; }
    std::size_t size() const noexcept { return largo() ? fuera().tamano : static_cast<unsigned char>(bytes_[marca]); }
    bool empty() const noexcept { return size() == 0; }
    std::string_view vista() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return vista(); }
    operator std::string() const { return std::string(vista()); }

    char front() const { return vista().front(); }
    char back() const { return vista().back(); }
    char operator[](std::size_t i) const { return data()[i]; }
    const char *begin() const noexcept { return data(); }
    const char *end() const noexcept { return data() + size(); }
    std::string_view substr(std::size_t desde, std::size_t cuantos = std::string_view::npos) const
    {
        return vista().substr(desde, cuantos);
    }
    std::size_t find(char c, std::size_t desde = 0) const noexcept { return vista().find(c, desde); }
    std::size_t find(std::string_view s, std::size_t desde = 0) const noexcept { return vista().find(s, desde); }
    bool starts_with(std::string_view s) const noexcept { return vista().starts_with(s); }
    bool starts_with(char c) const noexcept { return vista().starts_with(c); }
    bool ends_with(std::string_view s) const noexcept { return vista().ends_with(s); }
    bool ends_with(char c) const noexcept { return vista().ends_with(c); }

    friend bool operator==(const Titulo &a, std::string_view b) noexcept { return a.vista() == b; }
    friend bool operator==(const Titulo &a, const Titulo &b) noexcept { return a.vista() == b.vista(); }
    friend bool operator==(const Titulo &a, const char *b) noexcept { return a.vista() == b; }
    friend bool operator==(const Titulo &a, const std::string &b) noexcept { return a.vista() == b; }
    friend std::ostream &operator<<(std::ostream &salida, const Titulo &t) { return salida << t.vista(); }

    // The most bytes kept in place. With the entry's 4-byte position beside
    // it, an index entry fills one 64-byte cache line.
    static constexpr std::size_t enSuSitio = 59;

private:
    // The last byte holds the length of a title kept in place, or `enHeap`.
    static constexpr std::size_t marca = enSuSitio;
    static constexpr unsigned char enHeap = 0xFF;
    struct Fuera {
        char *datos;
        std::size_t tamano;
    };
    static_assert(sizeof(Fuera) <= enSuSitio && enSuSitio < enHeap);

    bool largo() const noexcept { return static_cast<unsigned char>(bytes_[marca]) == enHeap; }
    // Read and written through memcpy: the bytes carry no alignment.
    Fuera fuera() const noexcept
    {
        Fuera f;
        std::memcpy(&f, bytes_, sizeof f);
        return f;
    }
    void poner(std::string_view texto)
    {
        if (texto.size() <= enSuSitio) {
            if (!texto.empty())
                std::memcpy(bytes_, texto.data(), texto.size());
            bytes_[marca] = static_cast<char>(texto.size());
            return;
        }
        const Fuera f{new char[texto.size()], texto.size()};
        std::memcpy(f.datos, texto.data(), texto.size());
        std::memcpy(bytes_, &f, sizeof f);
        bytes_[marca] = static_cast<char>(enHeap);
    }
    void liberar() noexcept
    {
        if (largo())
            delete[] fuera().datos;
    }

    char bytes_[enSuSitio + 1];
};

} // namespace trucos
