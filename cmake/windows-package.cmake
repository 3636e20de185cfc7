# What scripts/windows_package.py needs to know of the product to build the installer: its name,
# version, publisher, the configurator the Start menu starts, and the icon Apps & features shows.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/varnel-product.json CONTENT [[{
  "name": "@PROJECT_NAME@",
  "version": "@PROJECT_VERSION@",
  "publisher": "@VARNEL_PUBLISHER@",
  "description": "@VARNEL_DESCRIPTION@",
  "configurator": "VarnelConfigurator.exe",
  "icon": "@VARNEL_ICO@"
}
]] @ONLY)
