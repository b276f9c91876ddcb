#pragma once
#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;
class TF_Cadastro;

// The picture of a record's "foto" column as image data: the picture stored in the column, or
// the picture file whose path the column holds (as the webcam capture stores it), read only
// when the file lies inside the photo folder 'pasta' (a relative path is taken inside it).
// Empty for anything else: no photo, a path outside the folder, a file that cannot be read,
// data or a file that is no picture. Every screen and print that shows a photo reads it here.
QByteArray DadosFoto(const QVariant &foto, const QString &pasta);

// Photo of a record shown in a label (DadosFoto in the run's photo folder, Contexto().PastaFotos);
// empty when there is none.
void MostraFoto(QLabel *alvo, const QVariant &foto);

// The photo row of a register whose photo is written by the photo window (teachers, staff,
// students, former students): the 92x116 picture of the record's "foto" column, "Foto" and
// "Limpar". The picture follows the register's record (none while a record is inserted); the
// buttons work in every state and do nothing for a read-only window.
class TLinhaFoto : public QWidget
{
    Q_OBJECT
public:
    // campoCodigo: the record's code column; origem: OrigemFoto of the photo window ("P", "F", ...).
    TLinhaFoto(TF_Cadastro *registro, const QString &campoCodigo, const QString &origem, QWidget *pai = nullptr);

    // "Foto": the photo belongs to a saved record, so a pending change (a new record too) is
    // saved first through Gravar's checks (when refused, nothing opens); then the photo window
    // opens for the saved record's code, and the record is read again and put into editing.
    void BtFotoClick();
    // "Limpar": clears the record's photo (entering edit first).
    void BtLimpaFotoClick();

    QLabel *ImageFoto = nullptr;
    QPushButton *BtFoto = nullptr;
    QPushButton *BtLimpaFoto = nullptr;

private:
    void mostra();

    TF_Cadastro *m_registro;
    QString m_campoCodigo, m_origem;
};
