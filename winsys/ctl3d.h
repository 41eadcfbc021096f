// The three-dimensional look of dialogs: registering it chooses the Qt style
// with that look for every dialog; unregistering puts the plain one back.
#ifndef ORBICULA_WINSYS_CTL3D_H
#define ORBICULA_WINSYS_CTL3D_H

namespace orbicula::winsys {

// False when the look is not available (the program goes on, flat).
bool Ctl3dRegister();
// Applies the look to all dialogs; false when not registered.
bool Ctl3dAutoSubclass();
// The system colours changed: the look follows them.
void Ctl3dColorChange();
void Ctl3dUnregister();
bool Ctl3dRegistered();

}  // namespace orbicula::winsys

#endif
