/*
 * Builds two reports from shared pieces: the header, the band of one record and the signature
 * blocks. Both functions draw the header and the record band the same way and differ in where the
 * signatures go: in the summary, or partly in a band that follows each record. Fields are bound by
 * column name, so the rows handed to the report must carry those names.
 */
#include "ImpressaoConteudo.h"

#include "Relatorio.h"

namespace {

constexpr double Largura = 190;

// The school header and the title, on the first page.
void cabecalho(Relatorio &r, const ListaImpressa::Escola &escola)
{
    // Works on a copy, so the caller's school data keeps the third header line and the right logo
    // that are blanked here.
    Relatorio::Escola e = escola;
    e.Cabecalho3.clear();
    e.logodireita.clear();
    r.escola(e, false);
    auto &t = r.titulo();
    t.texto(QStringLiteral("lbTitulo1"), QStringLiteral("CONTEÚDO PROGRAMÁTICO "), {0, 1, Largura, 6})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    t.texto(QStringLiteral("lbTitulo2"), QStringLiteral("APLICADO"), {0, 7, Largura, 6})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
}

// One record: its captions and rich text, between lines.
void registro(Relatorio &r)
{
    auto &d = r.detalhe();
    d.linha(QStringLiteral("lnRegistro"), {0, 1, Largura, 0});
    // The captions go through fromUtf8 because some hold accents; the object names are plain
    // ASCII.
    auto rotulo = [&d](const char *id, const char *texto, QRectF mm) {
        d.texto(QLatin1String(id), QString::fromUtf8(texto), mm).fonte(8, true);
    };
    rotulo("lbData", "DATA", {0, 3, 14, 5});
    d.campo(QStringLiteral("Data"), QStringLiteral("Data"), {14, 3, 26, 5});
    rotulo("lbTurma", "TURMA", {45, 3, 16, 5});
    d.campo(QStringLiteral("NTurma"), QStringLiteral("DescTurma"), {61, 3, Largura - 61, 5});
    rotulo("lbDisciplina", "DISCIPLINA", {0, 9, 22, 5});
    d.campo(QStringLiteral("NDisciplina"), QStringLiteral("NomeDisciplina"), {22, 9, 73, 5});
    rotulo("lbProfessor", "PROFESSOR", {97, 9, 22, 5});
    d.campo(QStringLiteral("NProfessor"), QStringLiteral("NomeProfessor"), {119, 9, Largura - 119, 5});
    d.linha(QStringLiteral("lnConteudo"), {0, 15, Largura, 0});
    rotulo("lbConteudo", "CONTEÚDO PROGRAMÁTICO ", {0, 16, Largura, 5});
    d.htmlCampo(QStringLiteral("Conteudo"), QStringLiteral("Conteudo"), {0, 22, Largura, 0});
}

// A signature: a line over "ASSINATURA" (the name goes under it); x is the left edge, 60 mm wide.
void assinatura(Relatorio::Banda &b, double x, double y, const QString &idRotulo)
{
    // The same 60 is written out in the name boxes of the callers, so a new width has to be
    // changed there too.
    constexpr double W = 60;
    b.linha(QStringLiteral("ln") + idRotulo, {x, y, W, 0});
    // The caption ends at y + 4.5, which is where the callers start the name: for y = 22 that is
    // 26.5.
    b.texto(idRotulo, QStringLiteral("ASSINATURA"), {x, y + 0.5, W, 4}).fonte(7).alinha(Qt::AlignCenter);
}

// The coordinator's and the director's signatures, from x on.
void coordenacaoEDirecao(Relatorio::Banda &b, const ListaImpressa::Escola &escola, double x, double y)
{
    assinatura(b, x, y, QStringLiteral("lbAssinatura2"));
    b.texto(QStringLiteral("lbCoordenador"), QStringLiteral("COORDENADOR PEDAGÓGICO"), {x, y + 4.5, 60, 5})
        .fonte(8, true)
        .alinha(Qt::AlignCenter);
    // 60 mm of line and a gap of 5 put the second signature 65 to the right.
    assinatura(b, x + 65, y, QStringLiteral("lbAssinatura3"));
    b.texto(QStringLiteral("lbDiretor"), escola.valor(QStringLiteral("Diretor")).toString(), {x + 65, y + 4.5, 60, 5})
        .fonte(8, true)
        .alinha(Qt::AlignCenter);
}

} // namespace

std::unique_ptr<Relatorio> RegistroConteudo(const ListaImpressa::Escola &escola)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Conteúdo Programático Aplicado"));
    cabecalho(*r, escola);
    registro(*r);
    auto &s = r->sumario();
    s.linha(QStringLiteral("lnFim"), {0, 2, Largura, 0});
    assinatura(s, 0, 22, QStringLiteral("lbAssinatura1"));
    s.campo(QStringLiteral("AssinaProfessor"), QStringLiteral("NomeProfessor"), {0, 26.5, 60, 5})
        .fonte(8, true)
        .alinha(Qt::AlignCenter);
    // The three signatures start at 0, 65 and 130, and the last ends at 190, the full width.
    coordenacaoEDirecao(s, escola, 65, 22);
    return r;
}

std::unique_ptr<Relatorio> RelacaoConteudo(const ListaImpressa::Escola &escola, const QString &periodo)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Relação de conteudo aplicado"));
    cabecalho(*r, escola);
    auto &t = r->titulo();
    t.texto(QStringLiteral("lbPeriodo"), periodo, {0, 14, Largura, 5}).fonte(9, true);
    t.linha(QStringLiteral("lnTitulo"), {0, 20, Largura, 0});
    registro(*r);
    // under each record, its teacher's signature
    auto &a = r->detalheSegue();
    // (190 - 60) / 2 = 65 centres the single signature.
    assinatura(a, 65, 14, QStringLiteral("lbAssinaturaProfessor"));
    a.campo(QStringLiteral("AssinaProfessor"), QStringLiteral("NomeProfessor"), {65, 18.5, 60, 5})
        .fonte(8, true)
        .alinha(Qt::AlignCenter);
    // The name ends at 18.5 + 5 = 23.5, so 25 leaves a small margin before the next record.
    a.altura(25);
    auto &s = r->sumario();
    s.linha(QStringLiteral("lnFim"), {0, 2, Largura, 0});
    // Two signatures and their gap take 125 mm; starting at 32.5 leaves 32.5 free on both sides.
    coordenacaoEDirecao(s, escola, 32.5, 22);
    return r;
}
