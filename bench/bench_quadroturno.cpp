// The shift board and its print at two sizes: a school of 120 classes (40 a shift) and one twelve
// times larger (1,440 classes, 480 a shift), each with five earlier years of timetables.
//
// 1. The morning's shift board built by the timetable window ("Montar": the cells of the shift's
//    classes read, their texts made, the grid and the memory table the print takes filled),
//    against one SELECT of the same cells. Goal <= 3 at both sizes.
// 2. The print of that board to PDF (the school record read, the layout filled with the board's
//    classes, nine a page, composed and written), against the same page drawn from rows already
//    in memory straight on the engine's PDF writer: the same pictures, texts, lines and fills at
//    the same places. Goal <= 1.5 at both sizes; the pages per second beside it.
// Each prints its times, its ratio at both sizes, the growth exponent of the measure from the
// smaller school to the larger, and one line per ratio saying whether it is within its goal.
//
// Runs against the MariaDB server given by TESTE_MYSQL_PORTA; the schools are made once, in
// databases of their own kept between runs:
//   tests/support/servidor-teste.sh keep /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_quadroturno

#include "ApoioBench.h"
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "CelulasQuadro.h"
#include "Contexto.h"
#include "EscolaQuadro.h"
#include "EscritorPdf.h"
#include "ImpressosHorario.h"
#include "LayoutHorario.h"
#include "ListaImpressa.h"
#include "QuadroHorarios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Ano = 2026;

// The school of escolaQuadro with its record: the header lines and both logos.
void povoa(const BancoTeste &b, int n)
{
    executa(b, escolaQuadro(n));
    QSqlQuery q(b.db());
    q.prepare(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL DE ENSINO FUNDAMENTAL', "
                             "Cabecalho1 = 'PREFEITURA MUNICIPAL', Cabecalho2 = 'SECRETARIA MUNICIPAL DE EDUCAÇÃO', "
                             "logo = :logo, logodireita = :direita"));
    q.bindValue(QStringLiteral(":logo"), ApoioImpressao::png(240, 270));
    q.bindValue(QStringLiteral(":direita"), ApoioImpressao::png(240, 270, Qt::darkGreen));
    if (!q.exec())
        qFatal("registro da escola");
}

double montaQuadroTurno(TF_QuadroHorarios &w, qsizetype turmas)
{
    QElapsedTimer relogio;
    relogio.start();
    w.MontaQuadroTurno();
    if (w.tblQuadroTurno().size() != turmas)
        qFatal("o quadro do turno tem %d turmas", int(w.tblQuadroTurno().size()));
    return relogio.nsecsElapsed() / 1e6;
}

// One SELECT of the cells of the shift's classes, every value read.
double leCelulasDireto(const BancoTeste &b, const QStringList &turmas)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    QStringList marcas(turmas.size(), QStringLiteral("?"));
    q.prepare(QStringLiteral("select turma, diatempo, professor, disciplina from quadro where ano = ? and turno = 'M' "
                             "and turma in (")
              + marcas.join(u',') + u')');
    q.addBindValue(Ano);
    for (const QString &t : turmas)
        q.addBindValue(t);
    if (!q.exec())
        qFatal("leitura direta das células");
    qsizetype n = 0;
    while (q.next())
        n += q.value(0).toString().size() + q.value(1).toString().size() + q.value(2).toString().size()
             + q.value(3).toString().size();
    if (n == 0)
        qFatal("leitura direta vazia");
    return relogio.nsecsElapsed() / 1e6;
}

// The print as "Imprimir" makes it, written to a PDF file.
double imprimePrograma(const BancoTeste &b, const TF_QuadroHorarios &w, const QString &arquivo, int *paginas)
{
    QElapsedTimer relogio;
    relogio.start();
    QList<ImpressosHorario::ColunaTurno> colunas;
    for (const TF_QuadroHorarios::LinhaQuadroTurno &l : w.tblQuadroTurno())
        colunas << ImpressosHorario::ColunaTurno{l.turma, l.celulas};
    auto r = ImpressosHorario::QuadroTurno(ListaImpressa::escola(b.db()),
                                           RegrasQuadro::tituloQuadroTurno(w.turnoMontado()), colunas);
    if (!r->pdf(arquivo))
        qFatal("o PDF do quadro do turno não foi gravado");
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (paginas)
        *paginas = r->paginas();
    return ms;
}

// A page of the shift print as rows in memory: nine class names and their cells.
struct Pagina
{
    QStringList turmas;
    QList<QStringList> celulas; // per class, the 25 texts
};

// The same pages drawn on the engine's PDF writer: the same items at the same places (in mm
// from the page's corner, margins of 6.35 mm), without the engine's composition.
double desenhaDireto(const Relatorio::Escola &escola, const QString &titulo, const QList<Pagina> &paginas,
                     const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    EscritorPdf w(arquivo);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter p(&w);
    const double mm = w.logicalDpiX() / 25.4, m = 6.35;
    const QImage logo = QImage::fromData(escola.logo), direita = QImage::fromData(escola.logodireita);
    auto r = [&](double x, double y, double l, double a) { return QRectF((m + x) * mm, (m + y) * mm, l * mm, a * mm); };
    auto fonte = [](double pt, bool negrito) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(pt);
        f.setBold(negrito);
        return f;
    };
    const QFont f8 = fonte(8, false), f8n = fonte(8, true), f10 = fonte(10, false), f10n = fonte(10, true),
                f11n = fonte(11, true), f12n = fonte(12, true), f13n = fonte(13, true);
    auto texto = [&](const QRectF &ret, int alinha, const QString &t, const QFont &f) {
        if (!w.desenhaLinha(p, ret, alinha, t, f, Qt::black)) {
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(ret, alinha, t);
        }
    };
    const int centro = Qt::AlignCenter, esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const double larg = LayoutHorario::Largura, topo = 32.8, cab = 5.1, bloco = 26.7, linha = bloco / 5;
    const double xTurmas = 18.5, direitaGrade = xTurmas + 9 * 29.6;
    bool primeira = true;
    for (const Pagina &pg : paginas) {
        if (!primeira)
            w.newPage();
        primeira = false;
        p.fillRect(r(0, topo, direitaGrade, cab), LayoutHorario::CorCabecalhoTurno);
        for (int d = 0; d < 5; d += 2)
            p.fillRect(r(0, topo + cab + d * bloco, direitaGrade, bloco), LayoutHorario::CorDiaDestacado);
        p.drawImage(r(3.4, 2.1, 19.8, 22.5), logo);
        p.drawImage(r(259, 2.1, 19.8, 22.5), direita);
        texto(r(24, 4, larg - 48, 4.9), centro, escola.Cabecalho1, f10n);
        texto(r(24, 8, larg - 48, 4.9), centro, escola.Cabecalho2, f10);
        texto(r(24, 13, larg - 48, 6.3), centro, escola.Empresa, f13n);
        texto(r(0, 18.5, larg, 5.8), centro, titulo, f12n);
        p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * mm)));
        for (int k = 0; k < 9; ++k)
            texto(r(xTurmas + k * 29.6, topo, 29.6, cab), centro, pg.turmas.value(k), f11n);
        for (int d = 0; d < 5; ++d) {
            const double y = topo + cab + d * bloco;
            texto(r(0, y, 13.5, bloco), centro, LayoutHorario::nomeDia(d + 2), f8n);
            for (int t = 0; t < 5; ++t) {
                const double yt = y + t * linha;
                texto(r(13.5, yt, 5, linha), centro, QStringLiteral("%1º").arg(t + 1), f8n);
                p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * mm)));
                if (t > 0)
                    p.drawLine(r(13.5, yt, direitaGrade - 13.5, 0).topLeft(),
                               r(13.5, yt, direitaGrade - 13.5, 0).topRight());
                for (int k = 0; k < 9; ++k)
                    texto(r(xTurmas + k * 29.6 + 0.8, yt, 28, linha), esquerda,
                          k < pg.celulas.size() ? pg.celulas[k].value(d * 5 + t) : QString(), f8);
            }
        }
        p.setPen(QPen(Qt::black, std::max(1.0, 0.2 * mm)));
        for (double y : {topo, topo + cab, topo + cab + bloco, topo + cab + 2 * bloco, topo + cab + 3 * bloco,
                         topo + cab + 4 * bloco, topo + cab + 5 * bloco})
            p.drawLine(r(0, y, 0, 0).topLeft(), r(direitaGrade, y, 0, 0).topLeft());
        for (int k = 0; k <= 10; ++k) {
            const double x = k == 0 ? 0 : xTurmas + (k - 1) * 29.6;
            p.drawLine(r(x, topo, 0, 0).topLeft(), r(x, topo + cab + 5 * bloco, 0, 0).topLeft());
        }
    }
    if (!p.end() || !w.ok())
        qFatal("o PDF direto não foi gravado");
    return relogio.nsecsElapsed() / 1e6;
}

struct Resultado
{
    double quadro = 0, quadroBase = 0;
    double impressao = 0, impressaoBase = 0;
    int paginas = 0;
    qint64 bytes = 0;
};

Resultado mede(int turmas)
{
    const QString nome = QStringLiteral("bench_quadroturno_%1").arg(turmas);
    BancoTeste b(nome, QStringLiteral("1"), [turmas](const BancoTeste &x) { povoa(x, turmas); });
    Contexto().reinicia();
    Contexto().AnoBase = Ano;
    Contexto().TipoUsuario = QStringLiteral("A");
    const QString con = QStringLiteral("bench_janela");
    b.outraConexao(con);
    Resultado r;
    {
        TF_QuadroHorarios w(nullptr, con);
        w.abre();
        QStringList manha;
        for (const DadosQuadro::Turma &t : w.turmas())
            if (t.turno == u"M")
                manha << t.codigo;
        const auto [q, qb] = medianasPareadas(
            15, [&] { return montaQuadroTurno(w, manha.size()); }, [&] { return leCelulasDireto(b, manha); });
        r.quadro = q;
        r.quadroBase = qb;

        // the same pages in memory, and the school record, for the direct drawing
        const ListaImpressa::Escola escola = ListaImpressa::escola(b.db());
        const QString titulo = RegrasQuadro::tituloQuadroTurno(w.turnoMontado());
        QList<Pagina> paginas;
        for (qsizetype i = 0; i < w.tblQuadroTurno().size(); ++i) {
            if (i % 9 == 0)
                paginas << Pagina{};
            paginas.last().turmas << w.tblQuadroTurno().at(i).turma;
            QStringList c;
            for (const QString &t : w.tblQuadroTurno().at(i).celulas)
                c << t;
            paginas.last().celulas << c;
        }
        QTemporaryDir dir;
        const QString programa = dir.filePath(QStringLiteral("programa.pdf")),
                      direto = dir.filePath(QStringLiteral("direto.pdf"));
        const auto [i, ib] = medianasPareadas(
            15, [&] { return imprimePrograma(b, w, programa, &r.paginas); },
            [&] { return desenhaDireto(escola, titulo, paginas, direto); });
        r.impressao = i;
        r.impressaoBase = ib;
        r.bytes = QFileInfo(programa).size();
        if (r.paginas != paginas.size())
            qFatal("o PDF tem %d páginas, não %d", r.paginas, int(paginas.size()));
    }
    QSqlDatabase::removeDatabase(con);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const Resultado p = mede(120), g = mede(1440);
    auto expoente = [](double a, double b) { return expoenteCrescimento(a, b, 12); };

    std::printf("quadro do turno (ms)        40 turmas: %.2f (SELECT %.2f)   480 turmas: %.2f (SELECT %.2f)\n",
                p.quadro, p.quadroBase, g.quadro, g.quadroBase);
    std::printf("expoente de crescimento do quadro do turno: %.2f\n", expoente(p.quadro, g.quadro));
    std::printf("impressão em PDF (ms)       40 turmas: %.2f (direto %.2f, %d páginas, %.1f páginas/s, %lld bytes)\n",
                p.impressao, p.impressaoBase, p.paginas, p.paginas / (p.impressao / 1000), p.bytes);
    std::printf("                            480 turmas: %.2f (direto %.2f, %d páginas, %.1f páginas/s, %lld bytes)\n",
                g.impressao, g.impressaoBase, g.paginas, g.paginas / (g.impressao / 1000), g.bytes);
    std::printf("expoente de crescimento da impressão: %.2f\n", expoente(p.impressao, g.impressao));
    std::printf("a escola grande compartilhada do bench/ não existe ainda: medido a 40 e a 480 turmas por turno\n");
    linhaMeta("quadro do turno / SELECT das mesmas células, 40 turmas", p.quadro / p.quadroBase, 3);
    linhaMeta("quadro do turno / SELECT das mesmas células, 480 turmas", g.quadro / g.quadroBase, 3);
    linhaMeta("impressão do turno / a mesma página desenhada da memória, 40", p.impressao / p.impressaoBase, 1.5);
    linhaMeta("impressão do turno / a mesma página desenhada da memória, 480", g.impressao / g.impressaoBase, 1.5);
    return 0;
}
