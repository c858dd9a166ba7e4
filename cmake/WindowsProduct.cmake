# What names the 64-bit and the 32-bit panel as two Windows products, which can be installed
# side by side: the product's name, its Start-menu entry on the virtual board, and the codes
# that let a newer version replace an installed one in place (these never change; each
# version's product code is made from the upgrade code and the version, see
# MakeWindowsPackages.cmake).
# Set K8055_TITLE (the program's title, from the top CMakeLists.txt) and K8055_WINDOWS_BITS
# (64 or 32) before including this.
if(NOT K8055_TITLE)
    message(FATAL_ERROR "K8055_TITLE is not set")
endif()
if(K8055_WINDOWS_BITS EQUAL 64)
    set(K8055_PRODUCT_NAME "${K8055_TITLE}")
    set(K8055_VIRTUAL_ENTRY "${K8055_TITLE} (virtuelle Karte)")
    set(K8055_UPGRADE_CODE EF444B6C-CB66-4984-BBA7-73F85643882C)
    set(K8055_SHORTCUTS_GUID 84A4CAF9-EF49-425C-9D67-80B0EECD7F17)
elseif(K8055_WINDOWS_BITS EQUAL 32)
    set(K8055_PRODUCT_NAME "${K8055_TITLE} (32-Bit)")
    set(K8055_VIRTUAL_ENTRY "${K8055_TITLE} (32-Bit, virtuelle Karte)")
    set(K8055_UPGRADE_CODE 80794022-1079-4FCA-A898-8023066635B2)
    set(K8055_SHORTCUTS_GUID 0E9E3B61-22A0-40B8-AAD3-63A40ABF8673)
else()
    message(FATAL_ERROR "K8055_WINDOWS_BITS is 64 or 32, not '${K8055_WINDOWS_BITS}'")
endif()
