#include "Planilha.h"
#include "PastaDocumentos.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace {

Planilha::Abridor &abridor()
{
    static Planilha::Abridor a;
    return a;
}

} // namespace

struct Planilha::Dados
{
    QTemporaryFile temporario;
    QByteArray caminho;   // the temporary file, as libxlsxwriter opens it
    lxw_workbook *livro = nullptr;
    lxw_worksheet *aba = nullptr;
    QHash<QString, lxw_format *> formatos;

    lxw_format *formato(const Estilo &e)
    {
        if (!e.borda && !e.fundo.isValid() && !e.negrito)
            return nullptr;
        const QString chave = QStringLiteral("%1|%2|%3")
                                  .arg(int(e.borda))
                                  .arg(e.fundo.isValid() ? e.fundo.name() : QString())
                                  .arg(int(e.negrito));
        auto it = formatos.constFind(chave);
        if (it != formatos.constEnd())
            return *it;
        lxw_format *f = workbook_add_format(livro);
        if (e.borda)
            format_set_border(f, LXW_BORDER_THIN);
        if (e.fundo.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(e.fundo.rgb() & 0xFFFFFF));
        }
        if (e.negrito)
            format_set_bold(f);
        formatos.insert(chave, f);
        return f;
    }
};

Planilha::Planilha(const QString &arquivo) : d(std::make_unique<Dados>()), m_arquivo(arquivo) {}

Planilha::~Planilha()
{
    if (d->livro) {
        // never concluded: the workbook's memory goes, and the temporary file with it
        workbook_close(d->livro);
        d->livro = nullptr;
    }
}

bool Planilha::inicia(const QString &nomeAba, QString *erro)
{
    const QFileInfo alvo(m_arquivo);
    const QString pasta = alvo.absolutePath();
    auto falha = [&](const QString &motivo) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar a planilha em ") + QDir::toNativeSeparators(m_arquivo)
                    + QStringLiteral(": ") + motivo + u'.';
        return false;
    };
    if (!QFileInfo(pasta).isDir())
        return falha(QStringLiteral("a pasta não existe"));
    if (alvo.isDir())
        return falha(QStringLiteral("já existe uma pasta com esse nome"));
    d->temporario.setFileTemplate(pasta + QStringLiteral("/.") + alvo.completeBaseName() + QStringLiteral(".XXXXXX.xlsx"));
    errno = 0;
    if (!d->temporario.open())
        return falha(errno ? PastaDocumentos::motivoSistema(errno) : d->temporario.errorString());
    d->temporario.close();
    d->caminho = QFile::encodeName(d->temporario.fileName());
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = 0;
    d->livro = workbook_new_opt(d->caminho.constData(), &opcoes);
    if (!d->livro)
        return falha(QStringLiteral("memória insuficiente"));
    d->aba = workbook_add_worksheet(d->livro, nomeAba.toUtf8().constData());
    if (!d->aba)
        return falha(QStringLiteral("o nome da aba \"") + nomeAba + QStringLiteral("\" não é aceito"));
    return true;
}

void Planilha::largura(int coluna, double largura)
{
    if (d->aba && coluna >= 1)
        worksheet_set_column(d->aba, lxw_col_t(coluna - 1), lxw_col_t(coluna - 1), largura, nullptr);
}

void Planilha::mescla(int linha, int coluna1, int coluna2, const QString &texto, const Estilo &estilo)
{
    if (!d->aba || linha < 1 || coluna1 < 1 || coluna2 < coluna1)
        return;
    worksheet_merge_range(d->aba, lxw_row_t(linha - 1), lxw_col_t(coluna1 - 1), lxw_row_t(linha - 1),
                          lxw_col_t(coluna2 - 1), texto.toUtf8().constData(), d->formato(estilo));
}

void Planilha::texto(int linha, int coluna, const QString &texto, const Estilo &estilo)
{
    if (!d->aba || linha < 1 || coluna < 1)
        return;
    lxw_format *f = d->formato(estilo);
    if (texto.isEmpty())
        worksheet_write_blank(d->aba, lxw_row_t(linha - 1), lxw_col_t(coluna - 1), f);
    else   // a string cell, whatever the text looks like
        worksheet_write_string(d->aba, lxw_row_t(linha - 1), lxw_col_t(coluna - 1), texto.toUtf8().constData(), f);
}

bool Planilha::conclui(QString *erro)
{
    auto falha = [&](const QString &motivo) {
        QFile::remove(d->temporario.fileName());
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar a planilha em ") + QDir::toNativeSeparators(m_arquivo)
                    + QStringLiteral(": ") + motivo + u'.';
        return false;
    };
    if (!d->livro)
        return falha(QStringLiteral("a planilha não foi iniciada"));
    errno = 0;
    const lxw_error r = workbook_close(d->livro);
    d->livro = nullptr;
    d->aba = nullptr;
    if (r != LXW_NO_ERROR) {
        const int numero = errno;
        return falha(numero ? PastaDocumentos::motivoSistema(numero) : QString::fromLatin1(lxw_strerror(r)));
    }
    // the complete file takes the target's name at once (a file already there is replaced)
    if (std::rename(d->caminho.constData(), QFile::encodeName(m_arquivo).constData()) != 0)
        return falha(PastaDocumentos::motivoSistema(errno));
    return true;
}

QColor Planilha::corBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

bool Planilha::abreNoPrograma(const QString &arquivo)
{
    if (abridor())
        return abridor()(arquivo);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

void Planilha::defineAbridor(Abridor a) { abridor() = std::move(a); }
