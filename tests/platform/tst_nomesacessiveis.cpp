// Inputs named for screen readers by the labels around them, in each of the ways a window lays
// out a label and its input; a name the window gave is kept.
#include "NomesAcessiveis.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>

namespace {

// Asks through QAccessible, the route a screen reader takes, rather than reading the widget's
// property. A widget with no interface gives an empty name.
QString nomeLido(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// Builds a window with one input to name, among other controls; returns the input.
using Monta = std::function<QWidget *(QWidget *janela)>;

} // namespace

// Lets a builder travel in a QVariant, which the test table and QFETCH need. It has to stand
// outside the unnamed namespace, because the macro specialises a template of Qt's.
Q_DECLARE_METATYPE(Monta)

class TesteNomesAcessiveis : public QObject
{
    Q_OBJECT
private slots:
    void nomes_data();
    void nomes();
    void comboSoPeloProprio();
};

// Each row pairs a builder with the name its input should end up with. The lambdas are wrapped in
// Monta because the table takes exactly the column's type, not a closure. Most windows also hold a
// second label or input, so a name taken from the wrong neighbour would show.
void TesteNomesAcessiveis::nomes_data()
{
    QTest::addColumn<Monta>("monta");
    QTest::addColumn<QString>("nome");

    // The "&" of the shortcut and the closing colon are dropped from the name.
    QTest::newRow("rótulo da linha de um formulário") << Monta([](QWidget *j) {
        auto *f = new QFormLayout(j);
        f->addRow(QStringLiteral("Código:"), new QLineEdit);
        auto *e = new QComboBox;
        f->addRow(QStringLiteral("&Cor/Raça:"), e);
        return e;
    }) << "Cor/Raça";
    QTest::newRow("célula à esquerda numa grade") << Monta([](QWidget *j) {
        auto *g = new QGridLayout(j);
        g->addWidget(new QLabel(QStringLiteral("Nome do Aluno")), 0, 0);
        g->addWidget(new QLineEdit, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Nascimento")), 1, 0);
        auto *e = new QDateEdit;
        g->addWidget(e, 1, 1);
        return e;
    }) << "Nascimento";
    // To the left of the spin box is another input, not a label, so the name comes from the cell
    // above, in the same column: "Ano", not "Turma".
    QTest::newRow("célula acima numa grade") << Monta([](QWidget *j) {
        auto *g = new QGridLayout(j);
        g->addWidget(new QLabel(QStringLiteral("Turma")), 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Ano")), 0, 1);
        g->addWidget(new QLineEdit, 1, 0);
        auto *e = new QSpinBox;
        g->addWidget(e, 1, 1);
        return e;
    }) << "Ano";
    QTest::newRow("item antes numa linha") << Monta([](QWidget *j) {
        auto *l = new QHBoxLayout(j);
        l->addWidget(new QLabel(QStringLiteral("Localizar")));
        auto *e = new QLineEdit;
        l->addWidget(e);
        return e;
    }) << "Localizar";
    // The label in the input's own row wins over "Dados", which stands earlier in the outer
    // column.
    QTest::newRow("item antes numa linha dentro de uma coluna") << Monta([](QWidget *j) {
        auto *v = new QVBoxLayout(j);
        v->addWidget(new QLabel(QStringLiteral("Dados")));
        auto *l = new QHBoxLayout;
        // Attached to the outer layout before it is filled, so the widgets added next get the
        // window as parent at once.
        v->addLayout(l);
        l->addWidget(new QLabel(QStringLiteral("Observações")));
        auto *e = new QPlainTextEdit;
        l->addWidget(e);
        return e;
    }) << "Observações";
    // "Outro" stands right before the input and "Telefone" after it. The buddy link is the
    // stronger sign, so position is ignored.
    QTest::newRow("companheiro vence a posição") << Monta([](QWidget *j) {
        auto *l = new QHBoxLayout(j);
        auto *rotulo = new QLabel(QStringLiteral("Telefone"));
        l->addWidget(new QLabel(QStringLiteral("Outro")));
        auto *e = new QLineEdit;
        l->addWidget(e);
        l->addWidget(rotulo);
        rotulo->setBuddy(e);
        return e;
    }) << "Telefone";
    // With no label inside, the group's only input takes the title, again without the "&". Being
    // read-only does not exclude it.
    QTest::newRow("título do grupo em que está só") << Monta([](QWidget *j) {
        auto *l = new QVBoxLayout(j);
        auto *g = new QGroupBox(QStringLiteral("&Selecione a Turma"));
        l->addWidget(g);
        auto *dentro = new QVBoxLayout(g);
        auto *e = new QLineEdit;
        e->setReadOnly(true);
        dentro->addWidget(e);
        return e;
    }) << "Selecione a Turma";
    // No layout here, so geometry decides. "Placa:" ends at x 60, ten pixels before the input, and
    // its height (12 to 32) falls within the input's (10 to 34). "Outro" starts at y 100, well
    // below.
    QTest::newRow("rótulo à esquerda, sem disposição") << Monta([](QWidget *j) {
        auto *r = new QLabel(QStringLiteral("Placa:"), j);
        r->setGeometry(10, 12, 50, 20);
        auto *longe = new QLabel(QStringLiteral("Outro"), j);
        longe->setGeometry(10, 100, 50, 20);
        auto *e = new QLineEdit(j);
        e->setGeometry(70, 10, 120, 24);
        return e;
    }) << "Placa";
    // The label ends at y 30 and the list starts at 34 with the same left edge, so the text just
    // above names it.
    QTest::newRow("rótulo acima, sem disposição") << Monta([](QWidget *j) {
        auto *r = new QLabel(QStringLiteral("Lista de turmas"), j);
        r->setGeometry(10, 10, 120, 20);
        auto *e = new QListWidget(j);
        e->setGeometry(10, 34, 200, 100);
        return e;
    }) << "Lista de turmas";
    // The form's field is a plain holder, not the line edit. The label's text must reach the edit
    // inside, which the holder names as its focus proxy.
    QTest::newRow("linha de formulário com a caixa e seus botões") << Monta([](QWidget *j) {
        auto *f = new QFormLayout(j);
        auto *linha = new QWidget;
        auto *h = new QHBoxLayout(linha);
        auto *e = new QLineEdit;
        e->setReadOnly(true);
        h->addWidget(e);
        h->addWidget(new QPushButton(QStringLiteral("...")));
        linha->setFocusProxy(e);
        f->addRow(QStringLiteral("Professor"), linha);
        return e;
    }) << "Professor";
    // Three drop-downs share one label, so the second is told apart by its number. The index 1 in
    // the loop is the second, hence the " 2" in the name.
    QTest::newRow("segunda caixa de uma linha de formulário") << Monta([](QWidget *j) {
        auto *f = new QFormLayout(j);
        auto *linha = new QWidget;
        auto *h = new QHBoxLayout(linha);
        QComboBox *segunda = nullptr;
        for (int i = 0; i < 3; ++i) {
            auto *c = new QComboBox;
            h->addWidget(c);
            h->addWidget(new QPushButton(QStringLiteral("X")));
            if (i == 1)
                segunda = c;
        }
        f->addRow(QStringLiteral("Dispensado das disciplinas"), linha);
        return segunda;
    }) << "Dispensado das disciplinas 2";
    // With no label at all, the placeholder text is the last clue left.
    QTest::newRow("texto de espera") << Monta([](QWidget *j) {
        auto *l = new QHBoxLayout(j);
        auto *e = new QLineEdit;
        e->setPlaceholderText(QStringLiteral("Pesquisar aluno"));
        l->addWidget(e);
        return e;
    }) << "Pesquisar aluno";
    // Set before the naming runs, this name must survive even with a label right beside the grid.
    QTest::newRow("nome dado pela janela fica") << Monta([](QWidget *j) {
        auto *l = new QHBoxLayout(j);
        l->addWidget(new QLabel(QStringLiteral("Rótulo")));
        auto *e = new QTableView;
        e->setAccessibleName(QStringLiteral("Notas da turma"));
        l->addWidget(e);
        return e;
    }) << "Notas da turma";
    // A label after the input does not name it: in a row the text is expected before.
    QTest::newRow("nada que o nomeie") << Monta([](QWidget *j) {
        auto *l = new QHBoxLayout(j);
        auto *e = new QLineEdit;
        l->addWidget(e);
        l->addWidget(new QLabel(QStringLiteral("depois")));
        return e;
    }) << "";
}

void TesteNomesAcessiveis::nomes()
{
    QFETCH(Monta, monta);
    QFETCH(QString, nome);
    QWidget janela;
    QWidget *entrada = monta(&janela);
    // Asked for before show(), since the naming is tied to the window being shown, and checked
    // only once the window is exposed.
    NomesAcessiveis::nomeiaAoMostrar(&janela);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QCOMPARE(entrada->accessibleName(), nome);
    // The empty name is checked on the property alone. Where a name is expected, it must also come
    // out the way a screen reader reads it.
    if (!nome.isEmpty())
        QCOMPARE(nomeLido(entrada), nome);
}

// The edit inside an editable drop-down is not named apart: the drop-down is.
void TesteNomesAcessiveis::comboSoPeloProprio()
{
    QWidget janela;
    auto *l = new QHBoxLayout(&janela);
    l->addWidget(new QLabel(QStringLiteral("Cidade")));
    auto *c = new QComboBox;
    // Makes the drop-down create its inner line edit; without it lineEdit() is null.
    c->setEditable(true);
    l->addWidget(c);
    // Names the inputs at once, with no need to show the window.
    NomesAcessiveis::nomeia(&janela);
    QCOMPARE(c->accessibleName(), QStringLiteral("Cidade"));
    QCOMPARE(c->lineEdit()->accessibleName(), QString());
}

QTEST_MAIN(TesteNomesAcessiveis)
#include "tst_nomesacessiveis.moc"
