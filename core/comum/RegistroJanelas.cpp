#include "RegistroJanelas.h"

#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QWidget>

namespace RegistroJanelas {

namespace {
struct Registro
{
    QHash<QString, Fabrica> fabricas;
    QHash<QString, Acao> acoes;
    QHash<QString, QPointer<QWidget>> abertas;
};

Registro &registro()
{
    static Registro r;
    return r;
}
} // namespace

void registra(const QString &classe, Fabrica fabrica) { registro().fabricas.insert(classe, std::move(fabrica)); }

void registra(const QString &classe, std::function<QWidget *(QWidget *pai)> fabrica)
{
    registra(classe, Fabrica([f = std::move(fabrica)](QWidget *pai, const QVariant &) { return f(pai); }));
}

void registraAcao(const QString &nome, Acao acao) { registro().acoes.insert(nome, std::move(acao)); }

bool existe(const QString &classe) { return bool(registro().fabricas.value(classe)); }
bool existeAcao(const QString &nome) { return bool(registro().acoes.value(nome)); }

QWidget *aberta(const QString &classe) { return registro().abertas.value(classe).data(); }

bool abre(const QString &classe, QWidget *pai, bool modal, const QVariant &parametro)
{
    const Fabrica fabrica = registro().fabricas.value(classe);
    if (!fabrica)
        return false;
    QPointer<QWidget> janela = registro().abertas.value(classe);
    if (!janela) {
        janela = fabrica(pai, parametro);
        if (!janela)
            return false;
        if (!janela->isWindow())
            janela->setWindowFlag(Qt::Window);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        registro().abertas.insert(classe, janela);
    }
    if (!modal) {
        janela->show();
        janela->raise();
        janela->activateWindow();
        return true;
    }
    if (auto *dialogo = qobject_cast<QDialog *>(janela.data())) {
        dialogo->exec();
        return true;
    }
    janela->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    QObject::connect(janela, &QObject::destroyed, &espera, &QEventLoop::quit);
    janela->show();
    espera.exec();
    return true;
}

bool executa(const QString &nome, QWidget *pai)
{
    const Acao acao = registro().acoes.value(nome);
    if (!acao)
        return false;
    acao(pai);
    return true;
}

void limpa()
{
    registro().fabricas.clear();
    registro().acoes.clear();
    registro().abertas.clear();
}

} // namespace RegistroJanelas
