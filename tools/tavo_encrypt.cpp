// Reads lines from standard input and writes each one enciphered as the program INI stores
// connection user names and passwords (the key word from TAVO_CIPHER_KEY, as the program uses
// it). Secrets travel through a pipe, never through the command line.
#include "frame/MyZepLib.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1) {
        std::fprintf(stderr, "usage: tavo-encrypt < lines\n");
        return 2;
    }
    QTextStream in(stdin);
    QTextStream out(stdout);
    QString line;
    while (in.readLineInto(&line))
        out << EncryptText(line) << '\n';
    return 0;
}
