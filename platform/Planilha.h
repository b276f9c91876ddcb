#pragma once
// Spreadsheet files (.xlsx) written with libxlsxwriter, in place of driving a spreadsheet
// program. Every cell is written as text: a value typed by a person ("=SOMA(A1)", "+55",
// "-", "@x") stays the text it is and is never read as a formula.
//
//   Planilha p(QStringLiteral("/home/secretaria/turma.xlsx"));
//   QString erro;
//   if (!p.inicia(QStringLiteral("Alunos"), &erro)) { Mensagens::erro(erro); return; }
//   p.largura(1, 10);
//   p.altura(2, 50.25);
//   p.mescla(1, 1, 3, QStringLiteral("Escola: ..."), {.borda = true});
//   p.texto(4, 1, QStringLiteral("Código"), {.borda = true, .fundo = Planilha::corBgr(15780518)});
//   p.texto(5, 2, QStringLiteral("4,9"), {.fonte = Qt::red, .horizontal = Planilha::Estilo::Horizontal::Direita,
//                                         .linha = Planilha::Estilo::Linha::Fina, .corBorda = Qt::black});
//   if (!p.conclui(&erro)) Mensagens::erro(erro);    // nothing under the final name
//   else Planilha::abreNoPrograma(p.arquivo());
//
// The file is written under a temporary name in the target's folder and renamed over the
// target only once it is complete: a failed export leaves no half-written file under the
// final name, and a file already there stays as it was. Rows and columns count from 1 (A = 1).

#include <QColor>
#include <QString>
#include <functional>
#include <memory>

// How a cell looks.
struct EstiloCelula
{
    enum class Horizontal { Padrao, Esquerda, Centro, Direita };
    enum class Vertical { Padrao, Topo, Centro, Base };
    // Border lines, numbered as the .xlsx format numbers them (0 none .. 13 slanted dash-dot).
    enum class Linha {
        Nenhuma,
        Fina,
        Media,
        Tracejada,
        Pontilhada,
        Grossa,
        Dupla,
        Fio,
        MediaTracejada,
        TracoPonto,
        MediaTracoPonto,
        TracoPontoPonto,
        MediaTracoPontoPonto,
        TracoPontoInclinado,
    };

    bool borda = false;   // a thin continuous border on the four sides
    QColor fundo;         // solid fill (none when invalid)
    bool negrito = false;
    QColor fonte;         // font colour (the default when invalid)
    bool quebra = false;  // the text wraps inside the cell, at its line breaks too
    Horizontal horizontal = Horizontal::Padrao;
    Vertical vertical = Vertical::Padrao;
    Linha linha = Linha::Nenhuma;   // a border on the four sides with this line (over `borda`)
    QColor corBorda;                // the border's colour (automatic when invalid)
};

class Planilha
{
public:
    using Estilo = EstiloCelula;

    explicit Planilha(const QString &arquivo);
    ~Planilha();   // an export not concluded leaves nothing behind
    Planilha(const Planilha &) = delete;
    Planilha &operator=(const Planilha &) = delete;

    // Starts the workbook with its first sheet. False, with the reason in Portuguese, when the
    // target's folder cannot take the file.
    bool inicia(const QString &nomeAba, QString *erro);
    void largura(int coluna, double largura);
    // The height of a row, in points.
    void altura(int linha, double pontos);
    // Cells of one row merged from coluna1 to coluna2, holding the text.
    void mescla(int linha, int coluna1, int coluna2, const QString &texto, const Estilo &estilo = {});
    void texto(int linha, int coluna, const QString &texto, const Estilo &estilo = {});
    // Writes the file and puts it under its final name. False, with the reason, otherwise.
    bool conclui(QString *erro);

    const QString &arquivo() const { return m_arquivo; }

    // A colour as a spreadsheet program stores it (blue, green, red from the high byte down).
    static QColor corBgr(quint32 bgr);

    // Opens a file with the desktop's default application; false when there is none.
    static bool abreNoPrograma(const QString &arquivo);
    // Replaces how abreNoPrograma opens a file (tests); an empty function restores the desktop.
    using Abridor = std::function<bool(const QString &arquivo)>;
    static void defineAbridor(Abridor abridor);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
    QString m_arquivo;
};
