#pragma once
#include "FichasAluno.h"

#include <initializer_list>
#include <utility>

// Writes a sheet of FichasAluno.h top to bottom on its page: captions, the student's values,
// tick boxes, lines to write on. `y` is the current line, in millimetres from the top.
class FolhaFicha
{
public:
    FolhaFicha(Relatorio &r, const DadosFicha &d);

    double y = 0;

    // The student's value of a column as the sheet prints it (empty on a blank form).
    QString valor(const QString &coluna) const;

    Relatorio::Item &texto(const QString &id, const QString &t, double x, double w, double h = 4.5, double pontos = 7.5);
    // The value of a column (id: the column), with a line under it to write on.
    Relatorio::Item &campo(const QString &coluna, double x, double w, double h = 4.5);
    // A caption and the value of a column beside it, on the current line.
    void par(const QString &rotulo, const QString &coluna, double x, double wRotulo, double wValor);
    // A numbered item: its caption above, the value of the column (if any) below.
    void item(const QString &rotulo, const QString &coluna, double x, double w, const QString &id = {});
    // A tick box with its caption, ticked when the column holds `marcado`.
    void caixa(const QString &coluna, const QString &marcado, const QString &legenda, double x, double w);
    // A box ticked when `marcada` (never on a blank form); `id` names it as above.
    void caixaMarcada(const QString &id, const QString &legenda, double x, double w, bool marcada);
    // A box that is never ticked.
    void caixaVazia(const QString &id, const QString &legenda, double x, double w);
    // Boxes side by side from x, each `passo` wide: {value that ticks it, caption}.
    void caixas(const QString &coluna, std::initializer_list<std::pair<const char *, const char *>> opcoes, double x,
                double passo);
    // The box "SIM" ticked for "S", "NÃO" for "N".
    void simNao(const QString &coluna, double x);
    void titulo(const QString &id, const QString &t, double pontos = 12);
    void secao(const QString &id, const QString &t);
    // A text that wraps, in a block h millimetres tall.
    void paragrafo(const QString &id, const QString &t, double h, double pontos = 7.5);
    void traco(const QString &id, double x, double w);
    // Lines to write on.
    void linhasEmBranco(const QString &id, int n, double passo = 5);
    void linha(double h = 5) { y += h; }
    // The date line at the right margin.
    void linhaData();
    // A signature line with the caption under it.
    void assinatura(const QString &id, const QString &legenda, double x, double w);
    // The school's letterhead across the top, unless hidden; moves the line below it.
    void timbre(double altura);
    // The logos at both sides, Cabecalho1 and Cabecalho2 between them.
    void cabecalhoEscola();

    Relatorio::Banda &banda() { return m_b; }
    const DadosFicha &dados() const { return m_d; }

private:
    Relatorio::Banda &m_b;
    const DadosFicha &m_d;
};

// The page of a sheet: A4 portrait, everything in the title band.
std::unique_ptr<Relatorio> NovaFolhaFicha(const QString &nome);
// Closes the page: the band as tall as what was written.
void FechaFolhaFicha(FolhaFicha &f);

// Blocks the health sheet and the enrolment sheet's back have in common (the back numbers them and
// spells two diets at length).
void DoencasEDeficiencias(FolhaFicha &f, bool verso);
void NecessidadesAlimentares(FolhaFicha &f, bool verso);
// The date line and the signature lines that end the enrolment sheet's front and back.
void AssinaturasFicha(FolhaFicha &f);
