#include "PCIForm.h"

TPCIForm::TPCIForm(TComponent* AOwner) : TForm(AOwner) {}
