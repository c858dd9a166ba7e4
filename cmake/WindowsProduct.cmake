# What names the 64-bit and the 32-bit panel as two Windows products, which can be installed
# side by side: the product's name, its Start-menu entry on the virtual board, and the codes
# that let a newer version replace an installed one in place (these never change; each
# version's product code is made from the upgrade code and the version, see
# MakeWindowsPackages.cmake).
# Also the program folder a shortcut's target shows on 64-bit Windows, and which driver DLL
# fits, for TREIBER.txt and its English twin DRIVER.txt. Set K8055_TITLE (the program's title, from the top CMakeLists.txt),
# PROJECT_VERSION and K8055_WINDOWS_BITS (64 or 32) before including this.
if(NOT K8055_TITLE)
    message(FATAL_ERROR "K8055_TITLE is not set")
endif()
if(K8055_WINDOWS_BITS EQUAL 64)
    set(K8055_PRODUCT_NAME "${K8055_TITLE}")
    set(K8055_VIRTUAL_ENTRY "${K8055_TITLE} (virtuelle Karte)")
    set(K8055_UPGRADE_CODE EF444B6C-CB66-4984-BBA7-73F85643882C)
    set(K8055_SHORTCUTS_GUID 84A4CAF9-EF49-425C-9D67-80B0EECD7F17)
    set(K8055_PROGRAM_FOLDER "C:\\Program Files\\${K8055_TITLE}")
    # The board's own DLL is a 32-bit one: an owner is told first that it does not fit here.
    set(K8055_DRIVER_FIT
        "  Die Treiber-DLL, die der Karte beiliegt, passt NICHT zu diesem Bedienfeld:
  Sie ist eine 32-Bit-DLL, und dies ist die 64-Bit-Version des Bedienfelds.
  Zu ihr passt die 32-Bit-Version (k8055panel-${PROJECT_VERSION}-win32.msi),
  die auch unter 64-Bit-Windows läuft; kopieren Sie die Treiber-DLL dann in
  deren Ordner, „C:\\Program Files (x86)\\${K8055_TITLE}“.

  Diese 64-Bit-Version des Bedienfelds benötigt eine 64-Bit-Version von
  k8055d.dll, etwa eine selbst erstellte Treiber-DLL mit denselben fünf
  Funktionen.")
    set(K8055_DRIVER_FIT_EN
        "  The driver DLL that comes with the board does NOT fit this panel: it is a
  32-bit DLL, and this is the 64-bit version of the panel. It fits the 32-bit
  version (k8055panel-${PROJECT_VERSION}-win32.msi), which runs on 64-bit
  Windows too; then copy the driver DLL into its folder,
  \"C:\\Program Files (x86)\\${K8055_TITLE}\".

  This 64-bit version of the panel needs a 64-bit version of k8055d.dll, such
  as a driver DLL of your own making with the same five functions.")
elseif(K8055_WINDOWS_BITS EQUAL 32)
    set(K8055_PRODUCT_NAME "${K8055_TITLE} (32-Bit)")
    set(K8055_VIRTUAL_ENTRY "${K8055_TITLE} (32-Bit, virtuelle Karte)")
    set(K8055_UPGRADE_CODE 80794022-1079-4FCA-A898-8023066635B2)
    set(K8055_SHORTCUTS_GUID 0E9E3B61-22A0-40B8-AAD3-63A40ABF8673)
    set(K8055_PROGRAM_FOLDER "C:\\Program Files (x86)\\${K8055_TITLE}")
    set(K8055_DRIVER_FIT
        "  Die Treiber-DLL, die der Karte beiliegt, ist eine 32-Bit-DLL und passt zu
  dieser 32-Bit-Version des Bedienfelds. Eine 64-Bit-Version von k8055d.dll
  passt dagegen nur zur 64-Bit-Version des Bedienfelds
  (k8055panel-${PROJECT_VERSION}-win64.msi, nur für 64-Bit-Windows).")
    set(K8055_DRIVER_FIT_EN
        "  The driver DLL that comes with the board is a 32-bit DLL and fits this
  32-bit version of the panel. A 64-bit version of k8055d.dll fits only the
  64-bit version of the panel (k8055panel-${PROJECT_VERSION}-win64.msi, for
  64-bit Windows only).")
else()
    message(FATAL_ERROR "K8055_WINDOWS_BITS is 64 or 32, not '${K8055_WINDOWS_BITS}'")
endif()
