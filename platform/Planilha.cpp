/*
 * Builds an .xlsx workbook with libxlsxwriter and moves it into place once complete. The order of
 * calls is inicia, then largura, altura, mescla and texto, then conclui; the calls that fill the
 * sheet do nothing while there is none. Dados holds the temporary file, the open workbook and its
 * formats, and livro is not null only while the workbook is open. Rows and columns count from 1
 * here and from 0 in the library, hence the subtractions.
 */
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

// A colour as libxlsxwriter takes it: its 0 means "no colour", so black has a code of its own.
lxw_color_t corLxw(const QColor &c)
{
    // The mask drops the alpha byte that QColor puts above the red one.
    const lxw_color_t rgb = c.rgb() & LXW_COLOR_MASK;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

Planilha::Abridor &abridor()
{
    static Planilha::Abridor a;
    return a;
}

} // namespace

struct Planilha::Dados
{
    // Removes its file when destroyed; after a successful conclui that name is gone, as the file
    // was renamed.
    QTemporaryFile temporario;
    QByteArray caminho;   // the temporary file, as libxlsxwriter opens it
    // Freed by workbook_close, together with its sheets and formats.
    lxw_workbook *livro = nullptr;
    lxw_worksheet *aba = nullptr;
    // One entry for each distinct look. The pointers belong to livro; conclui clears aba, which
    // keeps mescla and texto from using them once the workbook is closed.
    QHash<QByteArray, lxw_format *> formatos;

    // Gives null for a plain look, which the library takes as its default format, and otherwise
    // one shared format for all cells that look the same.
    lxw_format *formato(const Estilo &e)
    {
        const Estilo padrao;
        if (!e.borda && !e.fundo.isValid() && !e.negrito && !e.fonte.isValid() && !e.quebra
            && e.horizontal == padrao.horizontal && e.vertical == padrao.vertical && e.linha == padrao.linha
            && !e.corBorda.isValid())
            return nullptr;
        // the look as a few numbers: a key found without building text for every cell
        auto cor = [](const QColor &c) { return c.isValid() ? qint32(c.rgb() & 0xFFFFFF) : qint32(-1); };
        // "No colour" is -1, so it differs from black, which is 0. The last number packs the rest
        // into separate bits: bold (1 << 1) with centred text (2 << 4) gives 34. Each alignment
        // has four bits, so a new member of Estilo must get bits of its own here or different
        // looks would share a format.
        const qint32 chaveNumeros[] = {
            cor(e.fundo),
            cor(e.fonte),
            cor(e.corBorda),
            qint32(int(e.borda) | int(e.negrito) << 1 | int(e.quebra) << 2 | int(e.horizontal) << 4
                   | int(e.vertical) << 8 | int(e.linha) << 12),
        };
        // This key only points at the local array, which is enough for the lookup; the stored one
        // must own its bytes, as the array ends with the call.
        const QByteArray chave = QByteArray::fromRawData(reinterpret_cast<const char *>(chaveNumeros),
                                                         sizeof chaveNumeros);
        auto it = formatos.constFind(chave);
        if (it != formatos.constEnd())
            return *it;
        lxw_format *f = workbook_add_format(livro);
        // the line numbers of Estilo::Linha are the format's own, as libxlsxwriter numbers them too
        if (e.linha != Estilo::Linha::Nenhuma)
            format_set_border(f, uint8_t(e.linha));
        else if (e.borda)
            format_set_border(f, LXW_BORDER_THIN);
        if (e.corBorda.isValid())
            format_set_border_color(f, corLxw(e.corBorda));
        if (e.fundo.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, corLxw(e.fundo));
        }
        if (e.negrito)
            format_set_bold(f);
        if (e.fonte.isValid())
            format_set_font_color(f, corLxw(e.fonte));
        if (e.quebra)
            format_set_text_wrap(f);
        switch (e.horizontal) {
        case Estilo::Horizontal::Padrao: break;
        case Estilo::Horizontal::Esquerda: format_set_align(f, LXW_ALIGN_LEFT); break;
        case Estilo::Horizontal::Centro: format_set_align(f, LXW_ALIGN_CENTER); break;
        case Estilo::Horizontal::Direita: format_set_align(f, LXW_ALIGN_RIGHT); break;
        }
        switch (e.vertical) {
        case Estilo::Vertical::Padrao: break;
        case Estilo::Vertical::Topo: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        case Estilo::Vertical::Centro: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
        case Estilo::Vertical::Base: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
        }
        formatos.insert(QByteArray(chave.constData(), chave.size()), f);   // a copy of its own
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
    // In the target's own folder, so the final rename stays on one file system and can replace the
    // target in one step. "turma.xlsx" gives a name such as ".turma.AbC123.xlsx".
    d->temporario.setFileTemplate(pasta + QStringLiteral("/.") + alvo.completeBaseName()
                                  + QStringLiteral(".XXXXXX.xlsx"));
    errno = 0;
    if (!d->temporario.open())
        return falha(errno ? PastaDocumentos::motivoSistema(errno) : d->temporario.errorString());
    // Closing leaves the empty file on disk with its name reserved; the library then opens it by
    // path.
    d->temporario.close();
    d->caminho = QFile::encodeName(d->temporario.fileName());
    lxw_workbook_options opcoes{};
    // The whole sheet stays in memory, so cells may be written in any row order; the
    // constant-memory mode needs rows in increasing order.
    opcoes.constant_memory = 0;
    d->livro = workbook_new_opt(d->caminho.constData(), &opcoes);
    if (!d->livro)
        return falha(QStringLiteral("memória insuficiente"));
    d->aba = workbook_add_worksheet(d->livro, nomeAba.toUtf8().constData());
    // The library refuses, for example, a name longer than 31 characters. The workbook stays open
    // then, and conclui or the destructor closes it.
    if (!d->aba)
        return falha(QStringLiteral("o nome da aba \"") + nomeAba + QStringLiteral("\" não é aceito"));
    return true;
}

void Planilha::largura(int coluna, double largura)
{
    if (d->aba && coluna >= 1)
        worksheet_set_column(d->aba, lxw_col_t(coluna - 1), lxw_col_t(coluna - 1), largura, nullptr);
}

void Planilha::altura(int linha, double pontos)
{
    if (d->aba && linha >= 1)
        worksheet_set_row(d->aba, lxw_row_t(linha - 1), pontos, nullptr);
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
    // A blank cell still carries its border and fill; with a null format the library writes
    // nothing.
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
    // This call writes the file and frees the workbook even when it fails, so both pointers are
    // cleared before the result is looked at.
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
    // The header's 15780518 is 0xF0CAA6: the low byte A6 is red 166, CA is green 202 and F0 is
    // blue 240.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

bool Planilha::abreNoPrograma(const QString &arquivo)
{
    if (abridor())
        return abridor()(arquivo);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}

void Planilha::defineAbridor(Abridor a) { abridor() = std::move(a); }
