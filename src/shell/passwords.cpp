/*
 * Hashes and checks operator passwords with libsodium's password hashing, which is started once on
 * first use.
 */
#include "shell/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace {
void ensureSodium()
{
    // sodium_init runs once per process; a failure is remembered, so every later call throws as
    // well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot start");
}
} // namespace

QString HashPassword(const QString &password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The hash string is plain ASCII with the salt and parameters inside it, so Latin-1 keeps it
    // unchanged for verifying.
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString &typed, const QString &stored)
{
    // Checked before libsodium is started: an empty stored text matches only an empty entry, with
    // no hashing.
    if (stored.isEmpty())
        return typed.isEmpty();
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size()))
           == 0;
}
