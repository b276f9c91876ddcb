/*
 * Gives the register's list tab a paged search by code or name, over current or former students.
 * PesquisaNaLista builds the search box and the model and runs pesquisa again on a change of the
 * search or on entering the tab. AbreDaLista goes the other way, taking the row chosen in the grid
 * to the register's own cursor. The two share the property abrindoDaLista on the register, which
 * tells a tab change made by opening a student from one made by the user.
 */
#include "PesquisaAlunos.h"

#include "Cadastro.h"
#include "Comando.h"
#include "Contexto.h"
#include "Dataset.h"
#include "EditCodigo.h"

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

TPesquisaAlunos::TPesquisaAlunos(Fonte fonte, const QStringList &titulos, QObject *pai)
    : ConsultaPaginada(pai), m_fonte(fonte), m_titulos(titulos)
{
    // a page that could not be read is said as a failed open is
    connect(this, &ConsultaPaginada::falhaLeitura, this, [](const QString &m) { Dataset::avisaFalhaLeitura(m); });
}

// Builds the query for the chosen source and opens its first page. The columns come out as codigo,
// aluno, Turma (current students only), datanasc, telefone, and the titles given to the
// constructor must follow that order.
void TPesquisaAlunos::pesquisa(const QString &conexao, const QString &texto, bool porCodigo)
{
    const bool alunos = m_fonte == Fonte::Alunos;
    QString sql = QStringLiteral("select codigo,aluno,");
    if (alunos)
        sql += SqlTurmaDoAno(QStringLiteral("taluno.codigo"), QStringLiteral(":bano")) + QStringLiteral(" as Turma,");
    sql += QStringLiteral("datanasc,telefone from ")
           + (alunos ? QStringLiteral("taluno") : QStringLiteral("tantigos_alunos"))
           + (porCodigo ? QStringLiteral(" where (upper(codigo) LIKE :valuno)")
                        : QStringLiteral(" where (upper(aluno) LIKE :valuno)"));
    Valores valores;
    // The text is upper-cased to match upper() in the query, and outer blanks go: " ana " is
    // searched as "ANA".
    valores.insert(QStringLiteral(":valuno"), padraoContem(texto.toUpper().trimmed()));
    // Bound only for current students, as the other query has no :bano in its text.
    if (alunos)
        valores.insert(QStringLiteral(":bano"), Contexto().AnoBase);
    // Names can repeat, so the code breaks ties and gives the pages a fixed order; without it,
    // students of the same name could be skipped or repeated between pages.
    const QList<Chave> ordem = porCodigo ? QList<Chave>{"codigo"} : QList<Chave>{"aluno", "codigo"};
    if (!abre(conexao, sql, valores, ordem, kPorLeitura)) {
        // The message is copied before clear(), so emptying the model cannot affect it.
        const QString erro = ultimoErro();
        clear();
        Dataset::avisaFalhaLeitura(erro);
    }
}

// Relies on codigo being the first column of the query.
QString TPesquisaAlunos::codigo(int linha) const { return index(linha, 0).data(Qt::EditRole).toString(); }

// Changes the displayed text only, so other roles still get a real date: 5 March 2010 shows as
// 05/03/2010.
QVariant TPesquisaAlunos::data(const QModelIndex &indice, int papel) const
{
    const QVariant v = ConsultaPaginada::data(indice, papel);
    if (papel == Qt::DisplayRole && v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v;
}

// A column beyond the titles given falls back to the base model's header.
QVariant TPesquisaAlunos::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_titulos.size())
        return m_titulos[secao];
    return ConsultaPaginada::headerData(secao, o, papel);
}

TPesquisaAlunos *PesquisaNaLista(TF_Cadastro *registro, TPesquisaAlunos::Fonte fonte, const QString &rotulo,
                                 const QStringList &titulos)
{
    QLineEdit *edit = registro->adicionaPesquisa(rotulo, QStringLiteral("Edit2"), Caixa::Livre,
                                                 {QStringLiteral("Código"), QStringLiteral("Aluno")}, 1);
    auto *lista = new TPesquisaAlunos(fonte, titulos, registro);
    registro->listaPropria(lista);
    const QString conexao = registro->dataset()->conexao();
    // Option 0 is "Código", the first of the two captions above; the other searches by name.
    auto refaz = [registro, lista, edit, conexao] { lista->pesquisa(conexao, edit->text(), registro->opcaoPesquisa() == 0); };
    QObject::connect(registro, &TF_Cadastro::pesquisaMudou, lista, refaz);
    // Entering the list shows what the table holds now. The register's cursor follows the order
    // of the names from then on; it is re-ordered when the user leaves the list without choosing
    // a student (AbreDaLista orders it by code), so entering the list reads only the list's page.
    QObject::connect(registro->PageControl1, &QTabWidget::currentChanged, lista, [registro, lista, refaz] {
        const char *const aberta = "aberta";
        if (registro->PageControl1->currentWidget() == registro->Consulta) {
            lista->setProperty(aberta, true);
            refaz();
            return;
        }
        // The flag is set on entering the list, so moving between two other tabs stops here and
        // does not re-order the cursor.
        if (!lista->property(aberta).toBool())
            return;
        lista->setProperty(aberta, false);
        if (registro->property("abrindoDaLista").toBool())
            return;
        // Re-orders only while browsing, so a record being edited or inserted is not disturbed.
        if (auto *t = qobject_cast<Tabela *>(registro->dataset()); t && t->State() == Dataset::Navegando)
            t->defineOrdem(QStringLiteral("Aluno"));
    });
    return lista;
}

// False when no student is selected, and then nothing has been touched.
bool AbreDaLista(TF_Cadastro *registro, TPesquisaAlunos *lista)
{
    const QModelIndex atual = registro->Grade1->currentIndex();
    const QString codigo = atual.isValid() ? lista->codigo(atual.row()) : QString();
    if (codigo.isEmpty())
        return false;
    // An edit left open is dropped before the cursor moves to another student.
    if (registro->estado() != TF_Cadastro::Estado::Navegando)
        registro->BtCancelarClick();
    if (auto *t = qobject_cast<Tabela *>(registro->dataset()))
        t->defineOrdem(QStringLiteral("Codigo"));
    // Comes after the re-ordering, so that the cursor ends on the chosen student.
    registro->dataset()->Locate(QStringLiteral("Codigo"), codigo);
    // The tab change below fires currentChanged at once, and this flag keeps that handler from
    // putting the cursor back in name order. It must be cleared right after, or later departures
    // from the list would be ignored as well.
    registro->setProperty("abrindoDaLista", true);
    registro->PageControl1->setCurrentWidget(registro->Cadastro);
    registro->setProperty("abrindoDaLista", false);
    // The second set of tabs is optional; where it exists, the student opens on its first page.
    if (registro->PageControl2)
        registro->PageControl2->setCurrentIndex(0);
    registro->DBZeros1->setFocus();
    return true;
}
