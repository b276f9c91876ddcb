// The shift board and its print, on a school of 3,040 students (80 classes: 40 in the morning)
// and inside the shared large school of 50,000 students (658 morning classes), each with the
// timetable of every class placed this year and in the five years before.
//
// 1. The morning's shift board built by the timetable window ("Montar": the cells of the shift's
//    classes read, their texts made, the grid and the memory table the print takes filled),
//    against one SELECT of the same cells. Goal <= 3 at both sizes.
// 2. The print of that board to PDF (the school record read, the layout filled with the board's
//    classes, nine a page, composed and written), against the same pages drawn from rows already
//    in memory straight on the engine's PDF writer: the same pictures, texts, lines and fills at
//    the same places. Goal <= 1.5 at both sizes; the pages per second beside it.
// Each size prints its times and ratio, the growth exponent between the sizes, and the run ends
// with one "within target" / "MISSED" line per ratio (Escalas.h).
//
// The schools are kept on the server of bench/ (EscolaBench.h): build/bench/bench_quadroturno
// Other sizes (students) can be named on the command line: build/bench/bench_quadroturno 3040 12000

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "CelulasQuadro.h"
#include "Contexto.h"
#include "Escalas.h"
#include "EscolaBench.h"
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
#include <cstdio>

namespace {

// The timetable of every class of the school, in every year: cell k (0..24) of a class holds
// subject 1 + k mod 12 and the teacher assigned to that subject in the class that year, under the
// letter of the class's shift. No load rows: the shift board does not read them.
void povoaQuadro(const BancoTeste &b)
{
    executa(b, {QStringLiteral("delete from quadro"),
                QStringLiteral("insert into quadro (diatempo, turma, turno, professor, disciplina, ano) "
                               "select concat(2 + k.seq div 5, 1 + k.seq % 5), a.CodTurma, "
                               "if(y.turno = 'Manhã', 'M', 'T'), a.CodProfessor, a.CodDisciplina, a.ano "
                               "from tprofessorturmas a join tturmaano y on y.turma = a.CodTurma and y.ano = a.ano "
                               "join seq_0_to_24 k on a.CodDisciplina = lpad(1 + k.seq % 12, 6, '0')")});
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
    q.addBindValue(EscolaBench::ano());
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    Escala quadro(QStringLiteral("quadro do turno da manhã / SELECT das mesmas células"), 3,
                  QStringLiteral("turmas no turno"));
    Escala impressao(QStringLiteral("impressão do quadro do turno em PDF / as mesmas páginas desenhadas da memória"),
                     1.5, QStringLiteral("turmas no turno"));
    QTemporaryDir dir;
    const QString programa = dir.filePath(QStringLiteral("programa.pdf")),
                  direto = dir.filePath(QStringLiteral("direto.pdf"));
    QList<int> tamanhos{3040, EscolaBench::AlunosDaGrande};
    if (argc > 1) {
        tamanhos.clear();
        for (int i = 1; i < argc; ++i)
            tamanhos << QString::fromLocal8Bit(argv[i]).toInt();
    }
    for (const int alunos : std::as_const(tamanhos)) {
        const auto escola = EscolaBench::abre(alunos);
        EscolaBench::extra(*escola, QStringLiteral("quadro de horários"), QStringLiteral("1"), povoaQuadro);
        Contexto().reinicia();
        Contexto().AnoBase = EscolaBench::ano();
        Contexto().TipoUsuario = QStringLiteral("A");
        const QString con = QStringLiteral("bench_janela");
        escola->outraConexao(con);
        {
            TF_QuadroHorarios w(nullptr, con);
            w.abre();
            QStringList manha;
            for (const DadosQuadro::Turma &t : w.turmas())
                if (t.turno == u"M")
                    manha << t.codigo;
            std::printf("%d alunos: %lld turmas no turno da manhã\n", alunos, qlonglong(manha.size()));
            quadro.mede(
                double(manha.size()), 15, [&] { return montaQuadroTurno(w, manha.size()); },
                [&] { return leCelulasDireto(*escola, manha); });

            // the same pages in memory, and the school record, for the direct drawing
            const ListaImpressa::Escola registro = ListaImpressa::escola(escola->db());
            const QString titulo = RegrasQuadro::tituloQuadroTurno(w.turnoMontado());
            QList<Pagina> paginas;
            for (qsizetype i = 0; i < w.tblQuadroTurno().size(); ++i) {
                if (i % RegrasQuadro::TurmasPorPagina == 0)
                    paginas << Pagina{};
                paginas.last().turmas << w.tblQuadroTurno().at(i).turma;
                QStringList c;
                for (const QString &t : w.tblQuadroTurno().at(i).celulas)
                    c << t;
                paginas.last().celulas << c;
            }
            int feitas = 0;
            impressao.mede(
                double(manha.size()), 15, [&] { return imprimePrograma(*escola, w, programa, &feitas); },
                [&] { return desenhaDireto(registro, titulo, paginas, direto); });
            if (feitas != paginas.size())
                qFatal("o PDF tem %d páginas, não %d", feitas, int(paginas.size()));
            const double ms = impressao.pontos().last().medida;
            std::printf("  %d páginas, %.0f páginas por segundo, %.0f KB\n", feitas, feitas / (ms / 1000.0),
                        QFileInfo(programa).size() / 1024.0);
        }
        QSqlDatabase::removeDatabase(con);
    }
    return Bench::resumo();
}
