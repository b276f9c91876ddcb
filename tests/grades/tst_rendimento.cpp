// The remote-teaching report card against the real server: the lines of a student by item
// (components as stored, the first row of a bimester, the general exam left out, totals and
// the final mean), the window's classes and messages, Escape in the wait window, and the
// PDF as a person reads it.
#include "ApoioImpressao.h"
#include "ApoioLancamento.h"
#include "BoletimRemoto.h"
#include "DadosLancamento.h"
#include "ExecucaoLonga.h"
#include "JanelaEspera.h"
#include "LinhasBoletimRemoto.h"
#include "Mensagens.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace ApoioNotas;
using ApoioLancamento::usuario;

namespace {

// ANA's rows: MATEMÁTICA bimester 1 (and a later copy of it), an empty bimester 2, bimester 3
// and the general exam; ARTES bimester 4 with large values; nothing in PORTUGUÊS. BRUNO has a
// row of another year only.
const QString kLancamentos = QStringLiteral(
    "insert into tdiagnostico (id, aluno, disciplina, professor, ano, bimestre, entregaativ, atividade, trabalho, "
    "teste, prova, provao) values "
    "(1, '000001', '000001', '000001', 2023, 1, 1.5, 2, null, 0, 3.25, null), "
    "(2, '000001', '000001', '000001', 2023, 1, 9, 9, 9, 9, 9, null), "
    "(3, '000001', '000001', '000001', 2023, 2, null, null, null, null, null, null), "
    "(4, '000001', '000001', '000001', 2023, 3, 10, 10, 9.99, 0, 0, null), "
    "(5, '000001', '000001', '000001', 2023, 6, null, null, null, null, null, 8), "
    "(6, '000001', '000002', '000002', 2023, 4, 1000, 250, null, null, null, null), "
    "(7, '000002', '000001', '000001', 2022, 1, 5, 5, 5, 5, 5, null)");

using Componentes = LinhaRendimento::Componentes;

Componentes componentes(std::initializer_list<std::optional<qint64>> v)
{
    Componentes c;
    std::copy(v.begin(), v.end(), c.begin());
    return c;
}

} // namespace

class TesteRendimento : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void somasDaLinha();
    void boletimDeUmAluno();
    void turmasEMensagens();
    void escInterrompe();
    void pdfLido();

private:
    QList<Relatorio::Desenhado> boletimDaAna();
    std::unique_ptr<BancoTeste> b;
};

void TesteRendimento::init()
{
    b = std::make_unique<BancoTeste>();
    QVERIFY(ApoioLancamento::escola(*b));
    QVERIFY(b->exec(kLancamentos));
    usuario(QStringLiteral("O"));
}

void TesteRendimento::somasDaLinha()
{
    const std::optional<qint64> n;
    struct Caso
    {
        const char *nome;
        std::array<std::optional<Componentes>, 5> bimestres;
        std::array<std::optional<qint64>, 5> rb;
        qint64 tp, mf;   // hundredths, tenths
    } casos[] = {
        {"no row at all", {}, {}, 0, 0},
        {"a row without components sums 0",
         {std::nullopt, componentes({n, n, n, n, n})}, {n, 0}, 0, 0},
        {"empty components count 0", {componentes({150, 200, n, 0, 325})}, {675}, 675, 14},
        // 36.74 / 5 = 7.348: one rounding, to tenths (7.35 first would print 7.4)
        {"the mean rounds once", {componentes({675}), std::nullopt, componentes({1000, 1000, 999})},
         {675, n, 2999}, 3674, 73},
        {"half a tenth goes up", {componentes({3675})}, {3675}, 3675, 74},
        {"every bimester, divided by 5 all the same",
         {componentes({500}), componentes({500}), componentes({500}), componentes({500}), componentes({500})},
         {500, 500, 500, 500, 500}, 2500, 50},
        {"four bimesters still divide by 5",
         {componentes({600}), componentes({600}), componentes({600}), componentes({600})},
         {600, 600, 600, 600}, 2400, 48},
    };
    for (const Caso &c : casos) {
        LinhaRendimento l;
        l.bimestres = c.bimestres;
        for (int k = 1; k <= 5; ++k)
            QVERIFY2(l.rb(k) == c.rb[k - 1], c.nome);
        QVERIFY2(l.tp() == c.tp, c.nome);
        QVERIFY2(l.mfDecimos() == c.mf, c.nome);
    }
}

QList<Relatorio::Desenhado> TesteRendimento::boletimDaAna()
{
    bool ok = false;
    QString erro;
    const auto lido = DadosLancamento::leRendimento(b->db(), 2023, QStringLiteral("000001"), &ok, &erro);
    if (!ok)
        qWarning("%s", qPrintable(erro));
    const auto linhas = LinhasRendimento(lido);
    CabecalhoRendimento cab;
    cab.ano = 2023;
    cab.aluno = QStringLiteral("ANA");
    cab.turma = QStringLiteral("1º ANO A");
    return BoletimRendimento(cab, linhas.value(QStringLiteral("000001")))->itens();
}

void TesteRendimento::boletimDeUmAluno()
{
    const auto itens = boletimDaAna();
    const auto id = ApoioImpressao::porId(itens);
    // subjects of the class by their order letter
    QCOMPARE(id.value("Disciplina"), (QStringList{"MATEMÁTICA", "ARTES", "PORTUGUÊS"}));
    // bimester 1: the first row (the later copy is left out); an empty component prints
    // nothing, a 0 prints 0.0
    QCOMPARE(id.value("DA1"), (QStringList{"1.5", "", ""}));
    QCOMPARE(id.value("AA1"), (QStringList{"2.0", "", ""}));
    QCOMPARE(id.value("TR1"), (QStringList{"", "", ""}));
    QCOMPARE(id.value("T1"), (QStringList{"0.0", "", ""}));
    QCOMPARE(id.value("P1"), (QStringList{"3.3", "", ""}));
    QCOMPARE(id.value("RB1"), (QStringList{"6.8", "", ""}));
    // a stored row without components prints only its sum
    QCOMPARE(id.value("DA2"), (QStringList{"", "", ""}));
    QCOMPARE(id.value("RB2"), (QStringList{"0.0", "", ""}));
    QCOMPARE(id.value("RB3"), (QStringList{"30.0", "", ""}));
    QCOMPARE(id.value("DA4"), (QStringList{"", "1,000.0", ""}));
    QCOMPARE(id.value("RB4"), (QStringList{"", "1,250.0", ""}));
    // the general exam's row is no bimester
    QCOMPARE(id.value("RB5"), (QStringList{"", "", ""}));
    QCOMPARE(id.value("TP"), (QStringList{"36.7", "1,250.0", "0.0"}));
    QCOMPARE(id.value("MF"), (QStringList{"7.3", "250.0", "0.0"}));
    QCOMPARE(id.value("RF"), (QStringList{"", "", ""}));
    QCOMPARE(id.value("Aluno"), QStringList{"ANA"});
    QCOMPARE(id.value("Turma"), QStringList{"1º ANO A"});
    const QString d = ApoioImpressao::confereReferencia(itens, QStringLiteral("grades/referencias/rendimento_aluno.txt"));
    QVERIFY2(d.isEmpty(), qPrintable(d));
}

void TesteRendimento::turmasEMensagens()
{
    // a class open in the year without a curriculum
    QVERIFY(executa(*b, {QStringLiteral("insert into tturma (Codigo, Descricao) values ('000003', '3º ANO C')"),
                         QStringLiteral("insert into tturmaano (ano, turma, turno) values (2023, '000003', 'Noite')")}));
    QVERIFY(matricula(*b, QStringLiteral("000004"), QStringLiteral("000003")));
    Mensagens::Gravador msgs;
    TF_Rendimento w(nullptr, b->nomeConexao());
    w.show();
    QStringList turmas;
    for (int i = 0; i < w.ListaTurmas->count(); ++i)
        turmas << w.ListaTurmas->item(i)->text();
    QCOMPARE(turmas, (QStringList{"1º ANO A", "2º ANO B", "3º ANO C"}));
    std::vector<std::unique_ptr<LoteRelatorios>> impressos;
    w.aoImprimir = [&](std::unique_ptr<LoteRelatorios> l) { impressos.push_back(std::move(l)); };

    QVERIFY(!w.ImprimirClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Selecione uma Turma"));
    QVERIFY(impressos.empty());

    w.marcaTurma(QStringLiteral("000003"));
    w.marcaTurma(QStringLiteral("000001"));
    QVERIFY(w.ImprimirClick());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Grade curricular da turma 3º ANO C não foi montada!"));
    QCOMPARE(impressos.size(), 1);
    // one card per student of the class, by name
    LoteRelatorios &lote = *impressos.front();
    QCOMPARE(lote.documentos(), 3);
    const auto id = ApoioImpressao::porId(lote.itens());
    QCOMPARE(id.value("Aluno"), (QStringList{"ANA", "BRUNO", "CARLA"}));
    // BRUNO's row of another year is not his
    const auto tps = ApoioImpressao::comId(lote.itens(), QStringLiteral("TP"));
    QStringList doBruno;
    for (const auto &t : tps)
        if (t.documento == 1)
            doBruno << t.texto;
    QCOMPARE(doBruno, (QStringList{"0.0", "0.0", "0.0"}));
    QVERIFY(w.BtImprimir->isEnabled());
}

void TesteRendimento::escInterrompe()
{
    Mensagens::Gravador msgs;
    TF_Rendimento w(nullptr, b->nomeConexao());
    w.show();
    w.marcaTurma(QStringLiteral("000001"));
    w.marcaTurma(QStringLiteral("000002"));
    bool impresso = false;
    w.aoImprimir = [&](std::unique_ptr<LoteRelatorios>) { impresso = true; };
    int feitos = 0;
    w.aposBoletim = [&] {
        ++feitos;
        QVERIFY(w.emExecucao());
        QVERIFY(!w.BtImprimir->isEnabled());
        // a second run cannot start while this one is under way
        QVERIFY(!w.ImprimirClick());
        if (feitos == 1) {
            QVERIFY(frmAtualizando);
            QTest::keyClick(frmAtualizando, Qt::Key_Escape);
        }
    };
    QVERIFY(!w.ImprimirClick());
    // the run stopped before the next student and nothing was shown as if complete
    QCOMPARE(feitos, 1);
    QVERIFY(!impresso);
    QCOMPARE(msgs.ultimo(),
             QStringLiteral("Impressão interrompida! Foram montados 1 boletins antes da interrupção e nenhum foi visualizado."));
    QVERIFY(!w.emExecucao());
    QVERIFY(!ExecucaoLonga::emAndamento(QStringLiteral("TF_Rendimento")));
    QVERIFY(w.BtImprimir->isEnabled());
    QVERIFY(!frmAtualizando);

    // the next run, not interrupted, makes every card of both classes
    w.aposBoletim = [&] { ++feitos; };
    feitos = 0;
    QVERIFY(w.ImprimirClick());
    QVERIFY(impresso);
    QCOMPARE(feitos, 4);
}

void TesteRendimento::pdfLido()
{
    bool ok = false;
    const auto lido = DadosLancamento::leRendimento(b->db(), 2023, QStringLiteral("000001"), &ok, nullptr);
    QVERIFY(ok);
    CabecalhoRendimento cab;
    cab.ano = 2023;
    cab.aluno = QStringLiteral("ANA");
    cab.turma = QStringLiteral("1º ANO A");
    auto r = BoletimRendimento(cab, LinhasRendimento(lido).value(QStringLiteral("000001")));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("rendimento.pdf"));
    QVERIFY(r->pdf(arquivo));
    const QStringList paginas = ApoioImpressao::paginasPdf(arquivo);
    QCOMPARE(paginas.size(), 1);
    const QString &t = paginas.first();
    // the widest values fit their narrow cells whole
    for (const char *s : {"RENDIMENTO NAS ATIVIDADES PEDAGÓGICAS NÃO PRESENCIAIS (APNPs)", "ANA", "1º ANO A",
                          "COMPONENTE CURRICULAR", "5º BIMESTRE", "1,000.0", "1,250.0", "250.0", "36.7",
                          "GESTOR(A)/COORDENADOR DA UNIDADE", "[DA] Devolutivas das Atividades", "Recuperação Final"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
}

QTEST_MAIN(TesteRendimento)
#include "tst_rendimento.moc"
