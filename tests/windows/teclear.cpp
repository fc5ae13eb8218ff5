// Types characters into the window that has the keyboard, as Unicode key
// events (what an input method sends), for letters the X keyboard map under
// Wine cannot give: xdotool would put each on a spare key for a moment, and
// Wine, which keeps the map it read, would see the first such letter again.
//   teclear.exe HEX...    each argument one character's code point: 00e9
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t **argv)
{
    for (int i = 1; i < argc; ++i) {
        const auto codigo = static_cast<WORD>(std::wcstoul(argv[i], nullptr, 16));
        INPUT teclas[2] = {};
        for (INPUT &t : teclas) {
            t.type = INPUT_KEYBOARD;
            t.ki.wScan = codigo;
            t.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        teclas[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        if (::SendInput(2, teclas, sizeof(INPUT)) != 2)
            return 1;
        ::Sleep(50);
    }
    return 0;
}
