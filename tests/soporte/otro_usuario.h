#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>
#include <vector>

// Runs `prueba` in a child process that has become user `uid`, with `gid`
// as its own group and `grupos` as the groups it also belongs to. Only root
// can become another user, so a test that needs this skips elsewhere. Its
// answer is the prueba's.
inline bool comoUsuario(uid_t uid, gid_t gid, const std::vector<gid_t> &grupos, const std::function<bool()> &prueba)
{
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        const bool bien = ::setgroups(grupos.size(), grupos.data()) == 0 && ::setgid(gid) == 0 &&
                          ::setuid(uid) == 0 && prueba();
        ::_exit(bien ? 0 : 1);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}
