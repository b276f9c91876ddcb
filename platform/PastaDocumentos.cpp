/*
 * Chooses where exported files go, writes them and tells the user. The calls form a chain: arquivo
 * makes the folder and returns a full path with a cleaned name, grava writes the bytes to it, and
 * anuncia opens the result or says where it is. Failure comes back as an empty path or false, with
 * a whole sentence in *erro when erro is not null.
 */
#include "PastaDocumentos.h"

#include "Mensagens.h"
#include "Planilha.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace PastaDocumentos {

QString pasta()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Sorvanteca"));
}

QString nomeSeguro(const QString &nome, const QString &padrao)
{
    static const QString recusados = QStringLiteral("/\\:*?\"<>|");
    QString r;
    r.reserve(nome.size());
    // Each refused character gives one "_", so the length is kept until the trim: "Ana/Bia: 1"
    // becomes "Ana_Bia_ 1".
    for (const QChar c : nome)
        r += (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || recusados.contains(c))
                 ? QChar(u'_')
                 : c;
    r = r.trimmed();
    if (r.isEmpty() || r == QLatin1String(".") || r == QLatin1String(".."))
        return padrao;
    return r;
}

QString motivoSistema(int numero)
{
    switch (numero) {
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("sem permissão para gravar nessa pasta");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("não há espaço livre no disco");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("a pasta não existe");
    default: return QString::fromLocal8Bit(std::strerror(numero));
    }
}

QString arquivo(const QString &nome, QString *erro)
{
    const QString p = pasta();
    // Successful calls do not reset errno, so it is cleared first; a zero afterwards means the
    // system gave no reason.
    errno = 0;
    // made only when missing: some file systems refuse mkdir on a folder that exists when its
    // parent is not writable
    if (!QFileInfo(p).isDir() && (!QDir().mkpath(p) || !QFileInfo(p).isDir())) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(p)
                    + QStringLiteral(": ")
                    + (errno ? motivoSistema(errno) : QStringLiteral("o caminho não pode ser criado")) + u'.';
        return {};
    }
    return QDir(p).filePath(nomeSeguro(nome));
}

bool grava(const QString &caminho, const QByteArray &dados, QString *erro)
{
    auto falha = [&](const QString &motivo) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho)
                    + QStringLiteral(": ") + motivo + u'.';
        return false;
    };
    if (QFileInfo(caminho).isDir())
        return falha(QStringLiteral("já existe uma pasta com esse nome"));
    QSaveFile f(caminho);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        return falha(errno ? motivoSistema(errno) : f.errorString());
    if (f.write(dados) != dados.size()) {
        // Copied at once, because cancelWriting may make system calls that change errno.
        const int numero = errno;
        f.cancelWriting();
        return falha(numero ? motivoSistema(numero) : f.errorString());
    }
    errno = 0;
    // The final name is taken only here, so a failure at this point still leaves an older file as
    // it was.
    if (!f.commit())
        return falha(errno ? motivoSistema(errno) : f.errorString());
    return true;
}

void anuncia(Tipo tipo, const QString &caminho, QWidget *pai)
{
    if (Planilha::abreNoPrograma(caminho))
        return;
    Mensagens::informa(
        (tipo == Tipo::Planilha ? QStringLiteral("Planilha gravada em ") : QStringLiteral("Documento gravado em "))
            + QDir::toNativeSeparators(caminho),
        pai);
}

} // namespace PastaDocumentos
